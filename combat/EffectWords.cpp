// The effect words: the action of each and the parameters it reads.
#include "combat/EffectWords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "combat/BaseRole.h"
#include "combat/CastDepth.h"
#include "combat/ConfigRead.h"
#include "combat/EffectControl.h"
#include "combat/Player.h"
#include "combat/PreSkill.h"
#include "combat/TriggerMatch.h"
#include "core/state/FileMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"

// One run of an effect word: the recipient R, the caster C and the record.
struct EffectCall {
    // Qiequ debits this control and credits the caster's own, so it holds the deltas on the
    // recipient's side.
    EffectControl& ec;
    BaseRole& R;
    // May be null. Words that need a caster return early or skip that step, Hit then gives 0, and
    // the rest pass the null on.
    BaseRole* C;
    const std::shared_ptr<BaseSkill>& card;
    const EffectData& e;
    int pos;
    float damageEx;

    float F(const char* k) const { return ReadFloat(e.Float, k, e.Number); }
    std::string S(const char* k) const { return ReadString(e.String, k, e.Number); }
    // shared_from_this needs R to be owned by a shared_ptr already; a role on the stack would
    // throw here.
    std::shared_ptr<BaseRole> RPtr() const { return R.shared_from_this(); }
    std::shared_ptr<BaseRole> CPtr() const { return C ? C->shared_from_this() : nullptr; }
    // R is hit with a damage key; the amount (0 when the key names no record).
    float Hit(const std::string& key, float ex) const {
        // Without a caster or a damage record nothing is dealt, and the 0 lets callers such as
        // Chouxue carry on without a special case.
        if (!C || !JsonDataMgr::GetDamageDataByName(key)) return 0.0f;
        // OnDamage works out the amount and DealDamage applies it. Callers get the worked-out
        // amount, whatever DealDamage makes of it.
        const float amount = R.OnDamage(C, key, nullptr, 1, 1, false, ex);
        R.DealDamage(C, amount, false, nullptr);
        return amount;
    }
};

namespace {

using Call = EffectCall;

bool IsPlayer(const BaseRole* r) { return r && r->IsPlayer(); }

// Whole amounts without a fraction, others with up to two decimals.
std::string Amount(float v) {
    // The 1e9 limit keeps the cast to long long in range. 50 gives "50", while 2.5 goes on to the
    // two-decimal form "2.50" and loses its last zero below.
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above, so zeros of the whole part survive: 0.001 prints as "0.00",
    // shrinks to "0." and ends as "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void FloatText(BaseRole& over, const std::string& text) {
    if (auto v = over.View()) v->ShowSkillName(text);
}

// Nothing happens to the recipient yet: the record is filed under its own type word and waits in
// the effect control.
void Store(Call& c) { c.ec.AddEffect(c.e.Type, c.e); }

void Xuli(Call& c) { c.R.BuffControl->AddBuff(c.S("1"), c.RPtr(), nullptr); }
// Each side gets a buff whose source is the other side, so both roles must exist before either
// buff is added.
void Juedou(Call& c) {
    if (!c.C) return;
    c.R.BuffControl->AddBuff(c.S("1"), c.CPtr(), nullptr);
    c.C->BuffControl->AddBuff(c.S("2"), c.RPtr(), nullptr);
}
// The keys are swapped compared with Juedou: "1" is the caster's buff here and "2" the
// recipient's.
void Yaozhu(Call& c) {
    if (!c.C) return;
    c.C->BuffControl->AddBuff(c.S("1"), c.RPtr(), nullptr);
    c.R.BuffControl->AddBuff(c.S("2"), c.CPtr(), nullptr);
}
// The caster's buff names the recipient as its source and is added before the recipient dies.
void Xianji(Call& c) {
    if (!c.C) return;
    c.C->BuffControl->AddBuff(c.S("1"), c.RPtr(), nullptr);
    c.R.OnDead(c.C, 0, 0);
}
void Jinghua(Call& c) { c.R.BuffControl->ClearBuff(); }
// Unlike Jinghua, this works on the caster and clears debuffs alone.
void Jinghua2(Call& c) {
    if (c.C) c.C->BuffControl->ClearDeBuff();
}
void Buff1(Call& c) { c.R.BuffControl->SetBuffTimePer(c.F("1")); }
void Buff2(Call& c) { c.R.BuffControl->SetBuffTime(c.F("1")); }
void Debuff1(Call& c) { c.R.BuffControl->SetDeBuffTimePer(c.F("1")); }
void Debuff2(Call& c) { c.R.BuffControl->SetDeBuffTime(c.F("1")); }

// Adds to the effect control's running totals, so repeated runs pile up. The fields are written
// directly, which is why StatsChanged has to follow.
void Shuxing1(Call& c) {
    c.ec.StrengthPer += c.F("1");
    c.ec.AgilityPer += c.F("2");
    c.ec.IntellectPer += c.F("3");
    c.ec.LuckPer += c.F("4");
    c.R.StatsChanged();
}
void Shuxing2(Call& c) {
    c.ec.Strength += c.F("1");
    c.ec.Agility += c.F("2");
    c.ec.Intellect += c.F("3");
    c.ec.Luck += c.F("4");
    c.R.StatsChanged();
}
// The run's attribute record when R is the player's hero (nothing without a run).
CurGameRoundData* RunRecordFor(const BaseRole& r) {
    if (!IsPlayer(&r)) return nullptr;
    auto& g = FileMgr::GameData;
    return g && g->CurGameRoundData ? &*g->CurGameRoundData : nullptr;
}
// For the player the gain goes into the run's record instead of the effect control; any other
// recipient falls back to Shuxing1. A player without a run gets nothing, not the Shuxing1 gain.
void Shuxing3(Call& c) {
    if (!IsPlayer(&c.R)) return Shuxing1(c);
    CurGameRoundData* run = RunRecordFor(c.R);
    if (!run) {
        engine::Log::Info("shuxing3: no run in progress");
        return;
    }
    run->StrengthPer += c.F("1");
    run->AgilityPer += c.F("2");
    run->IntellectPer += c.F("3");
    run->LuckPer += c.F("4");
}
// The flat counterpart of Shuxing3, with the same split: Shuxing2 for others, the run's record for
// the player.
void Shuxing4(Call& c) {
    if (!IsPlayer(&c.R)) return Shuxing2(c);
    CurGameRoundData* run = RunRecordFor(c.R);
    if (!run) {
        engine::Log::Info("shuxing4: no run in progress");
        return;
    }
    run->Strength += c.F("1");
    run->Agility += c.F("2");
    run->Intellect += c.F("3");
    run->Luck += c.F("4");
}

// Moves attributes from the recipient to the caster, one at a time. The amount is capped at what
// the recipient has: asked for 10 with a strength of 8, the recipient's delta drops by 8 and the
// caster's rises by 8.
void Qiequ(Call& c) {
    if (!c.C) return;
    EffectControl& theirs = *c.C->SkillControl->EffectControl;
    struct Attr {
        const char* key;
        // Member pointers tie each parameter key to the delta that is written and the getter that
        // supplies the cap, so a further attribute is one more row.
        float EffectControl::*delta;
        float (BaseRole::*get)();
    };
    static const Attr attrs[] = {{"1", &EffectControl::Strength, &BaseRole::GetStrength},
                                 {"2", &EffectControl::Agility, &BaseRole::GetAgility},
                                 {"3", &EffectControl::Intellect, &BaseRole::GetIntellect}};
    for (const Attr& a : attrs) {
        float amount = c.F(a.key);
        const float current = (c.R.*a.get)();
        if (current - amount < 0) amount = current;
        c.ec.*a.delta -= amount;
        theirs.*a.delta += amount;
        // Signalled inside the loop, so the getter of the next attribute runs after both roles
        // know of this change.
        c.R.StatsChanged();
        c.C->StatsChanged();
    }
}

// Lowers the same field that Jianren raises, so the two offset each other. Only Jianren scales
// with damageEx: with "1" at 0.2 and damageEx at 3 it adds 0.6, while this word takes off 0.2.
void Maxhpdown(Call& c) {
    c.ec.jianren -= c.F("1");
    if (c.ec.Role) c.ec.Role->StatsChanged();
}
void Jianren(Call& c) {
    c.ec.jianren += c.F("1") * c.damageEx;
    if (c.ec.Role) c.ec.Role->StatsChanged();
}
void Hudun(Call& c) { c.R.SetCurSheild(c.R.GetCurSheild() + c.F("1")); }
// Scales with missing health: 400 of 1000 hp and a factor of 0.5 add 300 shield, and full health
// adds none.
void Hudun2(Call& c) { c.R.SetCurSheild(c.R.GetCurSheild() + (c.R.GetMaxHp() - c.R.GetCurHp()) * c.F("1")); }
void Mana(Call& c) {
    if (c.C) c.C->AddMp(c.F("1"));
}
// The parameter is a fraction of the caster's maximum: 0.25 of 200 gives 50 mana.
void Mana2(Call& c) {
    if (c.C) c.C->AddMp(c.F("1") * c.C->GetMaxMp());
}
// Recovery gets the whole Float map and reads its own keys; it acts on the caster, not on the
// recipient.
void Fuhuo(Call& c) {
    if (c.C) c.C->Recovery(c.e.Float);
}
// Burns at most the mana that is left: 30 asked with 20 left burns 20, and that 20 is the hit's
// extra value. The mana is gone even when Hit deals nothing.
void Shaomo(Call& c) {
    const float burn = std::min(c.F("1"), c.R.GetCurMp());
    c.R.SetCurMp(c.R.GetCurMp() - burn);
    c.Hit(c.S("1"), burn);
}
void Chouxue(Call& c) {
    const float amount = c.Hit(c.S("1"), 0);
    if (c.C) c.C->AddHpOnTip(amount, nullptr);
}
// All or nothing, unlike Shaomo. With "1" at 10, "2" at 0.5, the other factors 0, strength 20 and
// magic resistance 0.25, m is (10 + 10) * 0.75 = 15; a recipient with 14 mana loses none.
void Choumo(Call& c) {
    if (!c.C) return;
    const float m = (c.F("1") + c.R.GetStrength() * c.F("2") + c.R.GetAgility() * c.F("3") +
                     c.R.GetIntellect() * c.F("4")) *
                    (1 - c.R.GetCurMagic_res());
    // Written as a negated >= so that a NaN amount also stops here instead of reaching the mana of
    // both roles.
    if (!(c.R.GetCurMp() >= m)) return;
    c.R.SetCurMp(c.R.GetCurMp() - m);
    c.C->AddMp(m);
}
void Xixue(Call& c) { c.Hit(c.S("1"), c.damageEx); }
// Deals health plus shield as one amount, 300 hp and 50 shield making 350, straight through
// DealDamage without a damage record or OnDamage.
void Kill(Call& c) {
    const float a = c.R.GetCurHp() + c.R.GetCurSheild();
    if (auto v = c.R.View())
        v->DropHp(static_cast<int>(DropHpType::drop), a, static_cast<int>(DamageColour::pure));
    c.R.DealDamage(c.C, a, false, nullptr);
}
// Pays the caster's side for the recipient, then kills it. Called roles, a factor of 0 or less, or
// no fight view mean no gold, but the death still follows. At price 3 and factor 0.5 the text is
// "+1.5金币", and OnDead gets the factor cut to 0.
void Dianjin(Call& c) {
    const float f1 = c.F("1");
    if (f1 > 0 && !c.R.isCalled)
        if (auto fight = CombatViews::Fight()) {
            const float g = (c.R.Config ? c.R.Config->price : 0.0f) * f1;
            fight->AddGold(IsPlayer(c.C), g);
            FloatText(c.R, "+" + Amount(g) + "金币");
        }
    c.R.OnDead(c.C, static_cast<int>(f1), 0);
}
void None(Call& c) { c.R.OnDead(c.C, 0, 0); }
// Spends half of the side's gold as the hit's extra value: 100 gold pays 50 and shows "-50金币". A
// null caster counts as the non-player side, and without a fight view the hit still runs with 0.
void Dianjin2(Call& c) {
    float half = 0;
    if (auto fight = CombatViews::Fight()) {
        const bool playerSide = IsPlayer(c.C);
        half = fight->Gold(playerSide) * 0.5f;
        fight->AddGold(playerSide, -half);
        if (c.C) FloatText(*c.C, Amount(-half) + "金币");
    }
    c.Hit(c.S("1"), half);
}
void Lengque(Call& c) {
    if (c.C) c.C->SkillControl->ResetTimers(c.card.get());
}
void Lengque1(Call& c) {
    if (c.C) c.C->SkillControl->SetTimers2(c.F("1"));
}
void Duochongshifa(Call& c) {
    const auto remembered = c.ec.PreSkill;  // a repeat may remember another cast
    if (!remembered) return;
    // The count is cut down, so 2.9 repeats twice; Pugong rounds up instead, and 1.2 there gives
    // two attacks.
    const int times = static_cast<int>(c.F("1"));
    for (int i = 0; i < times; ++i) remembered->OnCast();
}
void Pugong(Call& c) {
    const float f1 = c.F("1");
    const int times = f1 > 0 ? static_cast<int>(std::ceil(f1)) : 0;
    for (int i = 0; i < times; ++i) c.R.RoleEquip->OnAttack(nullptr, true);
}
// Makes the caster's living opponents attack the recipient at once and restart their round from
// zero.
void Chaofeng(Call& c) {
    if (!c.C) return;
    RoleSet* enemies = c.C->GetEnemys();
    if (!enemies) return;
    const RoleList snapshot = enemies->Values();  // the attacks may kill or summon
    // Holds the recipient for the whole loop, since one of the attacks may kill it and the later
    // ones still use c.R.
    const auto keep = c.RPtr();
    for (const auto& e : snapshot) {
        // Checked at each step because an earlier attack in this loop may have killed a role of
        // the snapshot.
        if (!e || e->IsDead) continue;
        e->OnAttackEx(&c.R);
        e->RoundTime = 0;
        if (auto v = e->View()) v->SetGaugeTime(0);
        e->Update_round(0);
    }
}
// Hits with a random one- or two-handed weapon of the caster, then lets one random skill of that
// weapon react to the hit. A caster without such a weapon does nothing.
void Touzhi(Call& c) {
    if (!c.C) return;
    std::vector<const EquipProperty*> weapons;
    for (const EquipProperty* p : c.C->EquipProperties)
        if (p && (p->type == EquipType::twohand || p->type == EquipType::onehand)) weapons.push_back(p);
    if (weapons.empty()) return;
    // The result indexes the list directly, so this counts on an exclusive upper bound and on the
    // empty check above.
    const EquipProperty& weapon = *weapons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(weapons.size())))];
    const std::string key = c.S("1");
    const DamageData* damage = JsonDataMgr::GetDamageDataByName(key);
    // Hit would also refuse an unknown key, but the record's damage type is read again below, so
    // the word stops here.
    if (!damage) return;
    const float amount = c.Hit(key, ReadStat(weapon.propertys, "Att"));
    if (weapon.skills.empty()) return;
    const std::string& name =
        weapon.skills[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(weapon.skills.size())))];
    const SkillData* data = JsonDataMgr::GetSkillDataByName(name);
    if (!data) return;
    ::SkillControl& cards = *c.C->SkillControl;
    // This card is made for the one throw and is not added to the caster's cards here; the list
    // below hands it to both triggers.
    auto skill = std::make_shared<WeaponSkill>(&cards, data, nullptr);
    skill->SetCanCast(true);
    const std::vector<std::shared_ptr<BaseSkill>> list = {skill};
    // The damage words come first, with the record's damage type, then the attack words with an
    // empty type. Both get the amount of the hit above.
    cards.Chufa(list, kDamage2Words, damage->Damage1.Damage_type, &c.R, &c.R, amount);
    cards.Chufa(list, kGongji2Words, "", &c.R, &c.R, amount);
}
// Runs one random effect row named in the String map. The keys play no part: each value is a
// candidate, so a name entered twice is twice in the draw.
void Zhaohuan2(Call& c) {
    if (c.e.String.empty()) return;
    const int k = engine::Random::Range(0, static_cast<int>(c.e.String.size()));
    auto it = c.e.String.begin();
    std::advance(it, k);
    const EffectData* next = JsonDataMgr::GetEffectDataByName(it->second);
    if (!next) {
        engine::Log::Info("没有这个effect_config:" + it->second);
        return;
    }
    CastDepth depth;  // a row that names itself stops at the nesting limit
    if (!depth.Ok()) return;
    // Caster, card, position and damageEx pass on unchanged. The depth guard above lives until
    // this call returns, so nested rows count against the limit.
    c.ec.OnEffect(c.card, *next, c.C, c.pos, c.damageEx);
}

void Zhaohuan(Call& c) { c.ec.OnZhaHan(c.C, c.e.Float, c.e.String, c.pos, c.e.Number); }
void Fenlie(Call& c) { c.ec.Onfenlie(c.C, c.e, c.pos); }
void Jiebei(Call& c) { c.ec.Onjiebei(c.C, c.e, c.pos); }
void Shifang(Call& c) {
    c.ec.OnCallRole(c.C, 1, c.R.GetBuzhuo(), c.pos, static_cast<int>(c.F("1")));
}
// Three words of the table share this action, and the word itself is not passed on, so they differ
// by their parameters alone.
void Jingxiang(Call& c) { c.ec.OnJinXian(c.C, c.F("1"), c.S("1"), c.pos); }
void Buzhuo(Call& c) { c.ec.Onbuzhuo(c.C); }
void Bianshen(Call& c) { c.ec.Onbianshen(c.C, c.card, c.e.Type, c.e.String, c.e.Number); }
void Bianshen2(Call& c) { c.ec.Onbianshen2(c.C, c.card, c.e); }
void Bianyang(Call& c) { c.ec.Onbianyang(c.C, c.e); }
void RandomSkill(Call& c) { c.ec.OnRandomSkill(c.S("1"), c.F("1")); }

}  // namespace

// Built on the first call and constant afterwards. FindEffectWord keeps pointers into this vector,
// so it must not grow or be reordered at run time.
const std::vector<EffectWordEntry>& EffectWords() {
    static const std::vector<EffectWordEntry> words = {
        // Stored one-shot effects, drained by the next hits.
        {"zheshe", Store, {"1"}},
        {"gangyi", Store, {"1"}},
        {"shanbi", Store},
        {"baoji1", Store, {"1"}},
        {"baoji2", Store, {"1"}},
        {"baoji3", Store, {"1"}},
        {"pojia1", Store, {"1"}},
        {"pojia2", Store, {"1"}},
        {"wushangup", Store},
        {"fanji", Store},
        // Buffs between recipient and caster.
        {"xuli", Xuli, {}, {"1"}},
        {"juedou", Juedou, {}, {"1", "2"}},
        {"yaozhu", Yaozhu, {}, {"1", "2"}},
        {"xianji", Xianji, {}, {"1"}},
        {"jinghua", Jinghua},
        {"jinghua2", Jinghua2},
        {"buff1", Buff1, {"1"}},
        {"buff2", Buff2, {"1"}},
        {"debuff1", Debuff1, {"1"}},
        {"debuff2", Debuff2, {"1"}},
        // Attributes.
        {"shuxing1", Shuxing1, {"1", "2", "3", "4"}},
        {"shuxing2", Shuxing2, {"1", "2", "3", "4"}},
        {"shuxing3", Shuxing3, {"1", "2", "3", "4"}},
        {"shuxing4", Shuxing4, {"1", "2", "3", "4"}},
        {"qiequ", Qiequ, {"1", "2", "3"}},
        {"maxhpdown", Maxhpdown, {"1"}},
        {"jianren", Jianren, {"1"}},
        // Shields, mana, revival.
        {"hudun", Hudun, {"1"}},
        {"hudun2", Hudun2, {"1"}},
        {"mana", Mana, {"1"}},
        {"mana2", Mana2, {"1"}},
        {"fuhuo", Fuhuo, {"1", "2"}},
        // Hits and drains.
        {"shaomo", Shaomo, {"1"}, {"1"}},
        {"chouxue", Chouxue, {}, {"1"}},
        {"choumo", Choumo, {"1", "2", "3", "4"}},
        {"xixue", Xixue, {}, {"1"}},
        {"kill", Kill},
        {"dianjin", Dianjin, {"1"}},
        {"none", None},
        {"dianjin2", Dianjin2, {}, {"1"}},
        // Cooldowns, repeats, extra attacks.
        {"lengque", Lengque},
        {"lengque1", Lengque1, {"1"}},
        {"duochongshifa", Duochongshifa, {"1"}},
        {"pugong", Pugong, {"1"}},
        {"chaofeng", Chaofeng},
        {"touzhi", Touzhi, {}, {"1"}},
        {"zhaohuan2", Zhaohuan2, {}, {}, false, true},
        // New combatants, capture, transformation, the random hand.
        {"zhaohuan", Zhaohuan, {"4"}, {}, true},
        {"fenlie", Fenlie, {}, {}, true},
        {"jiebei", Jiebei, {"1"}},
        {"shifang", Shifang, {"1"}},
        {"jingxiang", Jingxiang, {"1"}, {"1"}},
        {"jingxiang2", Jingxiang, {"1"}, {"1"}},
        {"jingxiang3", Jingxiang, {"1"}, {"1"}},
        {"buzhuo", Buzhuo},
        {"bianshen", Bianshen, {}, {"2", "3"}},
        {"bianshen2", Bianshen2, {}, {"1", "2"}},
        {"bianyang", Bianyang, {}, {"3"}},
        {"randomskil1", RandomSkill, {"1"}, {"1"}},
    };
    return words;
}

const EffectWordEntry* FindEffectWord(std::string_view word) {
    static const auto index = [] {
        std::unordered_map<std::string_view, const EffectWordEntry*> m;
        // emplace keeps the first entry, so if a word had two rows the later one would never be
        // found.
        for (const EffectWordEntry& w : EffectWords()) m.emplace(w.word, &w);
        return m;
    }();
    auto it = index.find(word);
    return it == index.end() ? nullptr : it->second;
}

// The call holds references to the arguments and lives on this stack frame, so an action must copy
// what it keeps. The action pointer is not tested: each row needs one.
void EffectWordEntry::Run(EffectControl& ec, BaseRole& recipient, BaseRole* caster,
                          const std::shared_ptr<BaseSkill>& card, const EffectData& data, int pos,
                          float damageEx) const {
    EffectCall c{ec, recipient, caster, card, data, pos, damageEx};
    action(c);
}
