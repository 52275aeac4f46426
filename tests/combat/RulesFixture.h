/*
 * Common base for the rule tests. It installs a recording fake screen and offers builders that
 * append configuration rows and create combatants. Rows come first, because a combatant's hand is
 * built from the card rows its ids name and an unknown id is dropped; tests that need positions
 * call BuildPositions once their PosRow rows are in.
 */
#pragma once
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/SkillMgr.h"

// Adds the rows the targeting, card and damage rules read: positions, damage
// records, effect records and full skill rows.
class RulesFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        fight = std::make_shared<FakeFight>();
        // The fixture keeps its own pointer as well, so tests can read back the toasts, texts and
        // icon strips that the rules sent.
        CombatViews::SetFight(fight);
    }
    void TearDown() override {
        // The manager is shared between tests; without the reset, positions built by one test
        // would still be there in the next.
        SkillMgr::GetMe()->Reset();
        CombatFixture::TearDown();
    }

    // A position with its nearest opponents and its rings.
    void PosRow(int number, std::vector<int> difang, std::vector<int> ring1, std::vector<int> ring2 = {}) {
        PosData p;
        p.Number = number;
        // Brings the list to exactly nine entries: missing ones become 0, surplus ones are cut
        // off.
        difang.resize(9, 0);
        p.f1 = difang[0], p.f2 = difang[1], p.f3 = difang[2], p.f4 = difang[3], p.f5 = difang[4];
        p.f6 = difang[5], p.f7 = difang[6], p.f8 = difang[7], p.f9 = difang[8];
        int k = 0;
        // Keys count up from "1" and a 0 entry closes the ring: {4, 6} becomes "1": 4, "2": 6,
        // "3": 0. The second ring gets no closing entry.
        for (int v : ring1) p.round1[std::to_string(++k)] = v;
        p.round1[std::to_string(++k)] = 0;
        k = 0;
        for (int v : ring2) p.round2[std::to_string(++k)] = v;
        JsonDataMgr::SkillConfig.pos_config.push_back(p);
    }
    void BuildPositions() {
        // Drops the earlier positions before building anew, so the call can be repeated after
        // further rows.
        SkillMgr::GetMe()->Reset();
        SkillMgr::GetMe()->Init();
    }

    void DamageRow(const std::string& number, const std::string& type, float base, float attPer = 0,
                   const std::string& extraQuality = "none", bool extraType = false, float extraPer = 0) {
        // Fills the first damage block only; the defaults leave out the attack share and the extra
        // damage.
        DamageData d;
        d.Number = number;
        d.Damage1.animator = "hit";
        d.Damage1.Damage_type = type;
        d.Damage1.Damage_base = base;
        d.Damage1.att_per = attPer;
        d.Damage1.Extra_quality = extraQuality;
        d.Damage1.Extra_type = extraType;
        d.Damage1.Extra_per = extraPer;
        JsonDataMgr::SkillConfig.damage_config.push_back(d);
    }

    void EffectRow(const std::string& number, const std::string& type, float f1) {
        EffectData e;
        e.Number = number;
        e.Type = type;
        e.Float["1"] = f1;
        JsonDataMgr::SkillConfig.effect_config.push_back(e);
    }

    // A card row: an enemy target, scope single, free, no cooldown.
    SkillData& CardRow(const std::string& number, int skillType = 0, float cd = 0) {
        SkillData d;
        d.Number = number;
        d.Des_name = number;
        d.Quality = "q0";
        d.Animator = d.Animator2 = "none";
        d.Cost = d.Cost1 = d.Cost2 = "none";
        d.Cd = cd;
        d.Skill_type = skillType;
        d.Chufa_type = "none";
        d.Target.Target_type = "enemy";
        d.Target.Target_moren = "enemy";
        d.Target.Target_initial = "close";
        d.Target.Target_initial2 = "random";
        d.Target.Teshu = "none";
        d.Target.Target_scope = "single";
        d.Target.Damage_per = 1;
        d.Target.Number = 1;
        d.Target.Special_target = "none";
        // "none" marks an unused slot. Both blocks start out empty, and a test sets just the
        // fields it is about.
        for (Xiaoguo* x : {&d.Xiaoguo1, &d.Xiaoguo2}) {
            x->Effect = x->Special = x->Ring = x->Damage = x->buff1 = x->buff2 = "none";
            x->Animator = "none";
            x->Time = 1;
        }
        // A quality of zeros keeps a plain card from moving the combatant's attributes.
        EnsureQuality("q0", 0, 0, 0);
        JsonDataMgr::SkillConfig.skill_config.push_back(d);
        // Lets the caller adjust the stored row in place. Finish with the reference before adding
        // another card row, since growing the list may move the rows.
        return JsonDataMgr::SkillConfig.skill_config.back();
    }

    // A combatant at a position with full HP and MP.
    template <class T = Enemy>
    std::shared_ptr<T> At(int pos, Camp camp, Floats stats, std::vector<std::string> skills = {}, int level = 1) {
        auto r = Make<T>(Record(std::move(stats), std::move(skills), level), camp);
        r->Pos = pos;
        // Filled from the computed maximum once the combatant exists, so tests that need a wounded
        // or drained one lower the values afterwards.
        r->CurHp = r->GetMaxHp();
        r->CurMp = r->GetMaxMp();
        return r;
    }

    static std::vector<int> Indexes(const RoleList& list) {
        std::vector<int> out;
        // A null entry becomes -1 and keeps its place, so a gap in the list shows up in a
        // comparison.
        for (const auto& r : list) out.push_back(r ? r->RoleIndex : -1);
        return out;
    }

    std::shared_ptr<FakeFight> fight;
};
