/*
 * Gives combat tests a clean world: SetUp empties the static configuration store, sets the
 * attribute coefficients and installs a roster, and TearDown releases the combatants and takes the
 * roster away. Tests first add rows with the table helpers, then describe combatants with Record
 * and Piece, and last call Make, which builds one, gives it a fake view and enters it into the
 * sets of its camp. The fixture owns the records, pieces, views and combatants, so the references
 * its helpers return stay usable for the whole test.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "combat/BaseRole.h"
#include "combat/Enemy.h"
#include "combat/Hero.h"
#include "combat/Player.h"
#include "engine/Random.h"

// Builds small configuration tables in the store and combatants over them.
// Rows are added before any combatant is made (the store's lists must not
// grow while combatants point into them).
class CombatFixture : public ::testing::Test {
public:
    using Floats = std::vector<std::pair<std::string, float>>;
    using Strings = std::vector<std::pair<std::string, std::string>>;

protected:
    void SetUp() override {
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(1234);
        auto& sc = JsonDataMgr::SkillConfig;
        // The store is static and outlives each test, so rows of an earlier test would remain
        // without this.
        sc = {};
        auto& q = JsonDataMgr::RoleConfig.quality_config;
        // Coefficients not set below start from their defaults, so expected values can be worked
        // out from this list alone.
        q = {};
        // Coefficients chosen to be exact in single precision.
        q.Strength.Health = 4;
        q.Strength.Health_regeneration = 0.5f;
        q.Strength.Att = 1;
        q.Strength.Armor = 0.25f;
        q.Strength.Physical_res = 0.125f;
        q.Agility.Speed = 0.5f;
        q.Agility.Att = 0.5f;
        q.Agility.Dodge = 0.125f;
        q.Agility.Armor = 0.125f;
        q.Intellect.Mana = 2;
        q.Intellect.Mana_regeneration = 0.25f;
        q.Intellect.Magic_res = 0.125f;
        // Drops views an earlier test may have installed; a test that needs effects sets its own
        // spawner after this SetUp.
        CombatViews::SetFight(nullptr);
        CombatViews::SetMap(nullptr);
        CombatViews::SetEffects(nullptr);
        RosterSets::SetCurrent(&sets);
    }

    void TearDown() override {
        // Buffs can make combatants hold each other, and Release breaks those cycles; without it
        // they would leak from test to test.
        for (auto& r : made) r->Release();
        // The roster is a member of this fixture, so the global pointer must not outlast it.
        RosterSets::SetCurrent(nullptr);
    }

    static OrderedMap<std::string, float> ToFloats(const Floats& f) {
        OrderedMap<std::string, float> m;
        // A repeated key keeps its last value.
        for (auto& [k, v] : f) m[k] = v;
        return m;
    }
    static OrderedMap<std::string, std::string> ToStrings(const Strings& s) {
        OrderedMap<std::string, std::string> m;
        for (auto& [k, v] : s) m[k] = v;
        return m;
    }

    void Buff(const std::string& number, const std::string& type, int level, float time, Floats f = {},
              Strings s = {}, const std::string& texiao = "none", const std::string& texiao2 = "none") {
        BuffData b;
        b.Number = number;
        // The description name repeats the number, so log text can be searched for the row's
        // number.
        b.Des_name = number;
        b.Type = type;
        b.Level = level;
        b.Time = time;
        b.Texiao = texiao;
        b.Texiao2 = texiao2;
        b.Float = ToFloats(f);
        b.String = ToStrings(s);
        JsonDataMgr::SkillConfig.buff_config.push_back(b);
    }

    void Special(const std::string& number, const std::string& type, Floats f = {}, Strings s = {},
                 const std::string& texiao = "none") {
        SpecialData d;
        d.Number = number;
        d.Type = type;
        d.Texiao = texiao;
        d.Float = ToFloats(f);
        d.String = ToStrings(s);
        JsonDataMgr::SkillConfig.special_config.push_back(d);
    }

    // A skill whose first effect names the special (or "none"); quality "q0".
    void Skill(const std::string& number, const std::string& special, const std::string& special2 = "none",
               const std::string& quality = "q0") {
        SkillData d;
        d.Number = number;
        d.Quality = quality;
        d.Animator = d.Animator2 = "none";
        d.Xiaoguo1.Special = special;
        d.Xiaoguo2.Special = special2;
        d.Xiaoguo1.Effect = d.Xiaoguo2.Effect = "none";
        JsonDataMgr::SkillConfig.skill_config.push_back(d);
        // Supplies only "q0", with no attribute bonus. A test that passes another quality has to
        // add that row itself.
        EnsureQuality("q0", 0, 0, 0);
    }

    void EnsureQuality(const std::string& n, float s, float a, float i) {
        for (auto& q : JsonDataMgr::SkillConfig.quality_config)
            if (q.Number == n) return;
        QualityData q;
        q.Number = n;
        q.Strength = s;
        q.Agility = a;
        q.Intellect = i;
        JsonDataMgr::SkillConfig.quality_config.push_back(q);
    }

    void CostRow(const CostData& c) { JsonDataMgr::SkillConfig.cost_config.push_back(c); }

    void Cue(const std::string& cue, const std::string& particle) {
        AnimatorEventData e;
        e.Number = cue;
        // The cue reaches its particle by this name, so it must equal the Number of the particle
        // row added below.
        e.Texiao.name = particle;
        JsonDataMgr::SkillConfig.event_animator.push_back(e);
        ParticalData p;
        p.Number = particle;
        JsonDataMgr::SkillConfig.partical_config.push_back(p);
    }

    RoleProperty& Record(Floats stats, std::vector<std::string> skills = {}, int level = 1) {
        records.emplace_back();
        RoleProperty& r = records.back();
        // Numbered after the insertion, so the first record is "m_1" and names stay unique within
        // a test.
        r.name = "m_" + std::to_string(records.size());
        r.level = level;
        r.propertys = ToFloats(stats);
        r.skills = std::move(skills);
        return r;
    }

    EquipProperty& Piece(Floats stats, Floats extra = {}, std::vector<std::string> skills = {}) {
        pieces.emplace_back();
        EquipProperty& p = pieces.back();
        p.number = "e_" + std::to_string(pieces.size());
        p.propertys = ToFloats(stats);
        p.attachpropertys = ToFloats(extra);
        p.skills = std::move(skills);
        return p;
    }

    // Makes a combatant of kind T in the camp, entered into the roster's sets.
    template <class T = Enemy>
    std::shared_ptr<T> Make(const RoleProperty& rec, Camp camp = Camp::enemy, EquipList equips = {}) {
        // The constructor builds skills and specials from the record before the camp, index and
        // view are set, so nothing it does can depend on them.
        auto r = std::make_shared<T>(rec, equips);
        // The camp, not the kind T, decides which set is entered below. Changing Camp after Make
        // leaves the combatant in its first set.
        r->Camp = camp;
        r->RoleIndex = ++counter;
        auto view = std::make_shared<FakeRoleView>();
        // The combatant holds its view weakly; this list is what keeps the view alive.
        views.push_back(view);
        r->RoleUi = view;
        sets.Roles.Set(r->RoleIndex, r);
        (camp == Camp::hero ? sets.Heroes : sets.Enemys).Set(r->RoleIndex, r);
        made.push_back(r);
        return r;
    }

    // Needs a combatant from Make: one built by hand has no view to lock.
    FakeRoleView& ViewOf(const BaseRole& r) { return static_cast<FakeRoleView&>(*r.RoleUi.lock()); }

    RosterSets sets;
    // A deque, because adding at its end leaves references to earlier elements valid. Tests keep
    // such references and may still edit a record before Make.
    std::deque<RoleProperty> records;
    std::deque<EquipProperty> pieces;
    std::vector<std::shared_ptr<BaseRole>> made;
    std::vector<std::shared_ptr<FakeRoleView>> views;
    // Raised before use, so role indices start at 1 and do not repeat within a test.
    int counter = 0;
};
