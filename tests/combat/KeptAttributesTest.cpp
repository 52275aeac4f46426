/*
 * Checks that kept values never go stale, by comparing the getters, which may answer from what was
 * kept, with the Compute functions, which work everything out anew. Three tables of cases cover
 * the attributes, the current speed and the combat stats. Each case prepares a combatant, reads it
 * once to fill the kept values, makes a single change and compares again, also requiring that the
 * change moved something. One further test covers the stat text on the player's screen, which is
 * written as a side effect of reading.
 */
#include <functional>
#include <ostream>

#include "RulesFixture.h"

// The four attributes are kept between reads.  Every change of what they read
// must leave the kept values equal to a computation from scratch; each case
// below is one such change, made after the attributes were read once.
namespace {

// Bundles the attributes so that one comparison covers them all and a case passes its change check
// if any one of them moved.
struct Four {
    float str, agi, intel, luck;
    // Compares the floats exactly. Kept and fresh values are expected to match to the last bit, so
    // no tolerance is allowed.
    bool operator==(const Four&) const = default;
    // Lets GoogleTest print the four numbers when a comparison fails.
    friend std::ostream& operator<<(std::ostream& o, const Four& f) {
        return o << f.str << " " << f.agi << " " << f.intel << " " << f.luck;
    }
};

// Goes through the public getters, so besides returning values it leaves them kept for the next
// read.
Four Read(BaseRole& r) { return {r.GetStrength(), r.GetAgility(), r.GetIntellect(), r.GetLucky()}; }
Four Fresh(BaseRole& r) { return {r.ComputeStrength(), r.ComputeAgility(), r.ComputeIntellect(), r.ComputeLucky()}; }

}  // namespace

// Supplies one row for each kind of input the attributes depend on; the cases refer to them by
// name.
class KeptAttributes : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        EnsureQuality("q_strong", 3, 2, 1);
        // The two qualities differ in each of their numbers, so exchanging a card of one for a
        // card of the other shows in the attributes.
        EnsureQuality("q_dragon", 7, 0, 5);
        CardRow("strong").Quality = "q_strong";
        CardRow("plain");
        CardRow("dragon_card").Quality = "q_dragon";
        // The fourth argument is the buff's lifetime. It is 1 here, short enough for the expiry
        // case to run out, and 9 for the others, which must stay.
        Buff("sx2", "shuxing2", 1, 1, {{"1", 5}, {"2", 4}, {"3", 3}, {"4", 2}});
        Buff("sx1_low", "shuxing1", 1, 9, {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 0}});
        // Same type as the row above but one level higher and with other factors, so when it takes
        // over as the active buff the attributes must move.
        Buff("sx1_high", "shuxing1", 2, 9, {{"1", 1}, {"2", 1}, {"3", 0}, {"4", 0}});
        // Carries no numbers: it acts on the attributes by silencing specials, which makes it an
        // indirect input that is easy to forget when dropping kept values.
        Buff("seal", "fengyin", 1, 9);
        // Only the card swap moves the attributes: no factors, no HP change.
        Buff("dragon", "bianshen", 1, 9, {{"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}}, {{"1", "dragon"}});
        Special("sp_str", "shuxing2", {{"1", 4}, {"2", 2}, {"3", 1}, {"4", 3}});
        Row("e_sx2", "shuxing2", {{"1", 3}, {"2", 0}, {"3", 1}, {"4", 0}});
        // A factor shows only on a nonzero base, which the stats given to the combatants provide.
        Row("e_sx1", "shuxing1", {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 0.25f}});
        Row("e_steal", "qiequ", {{"1", 2}, {"2", 1}, {"3", 1}});
        Row("e_clean", "jinghua");
        // Covers paying with attributes: Cost lowers them outside buffs, specials and effects.
        CostData c;
        c.Number = "c_str";
        c.Strength = 2;
        c.Lucky = 1;
        CostRow(c);
    }
    void Row(const std::string& number, const std::string& type, Floats f = {}) {
        EffectData e;
        e.Number = number;
        e.Type = type;
        e.Float = ToFloats(f);
        JsonDataMgr::SkillConfig.effect_config.push_back(e);
    }
    static void Run(const std::string& row, BaseRole& on, BaseRole* caster) {
        // The lookup result is used without a check, so the row must be one of those added in
        // SetUp.
        on.SkillControl->EffectControl->OnEffect(nullptr, *JsonDataMgr::GetEffectDataByName(row), caster, 0, 0);
    }
    // Calls the handler directly with its strings, "2" naming the card to swap in and "3" the buff
    // that marks the transformation. Clearing buffs of type bianshen is what ends it again.
    static void Transform(BaseRole& r) {
        OrderedMap<std::string, std::string> strings;
        strings["2"] = "dragon_card";
        strings["3"] = "dragon";
        // The first card is the one replaced; it has quality q_strong and makes way for one with
        // q_dragon.
        r.SkillControl->EffectControl->Onbianshen(&r, r.SkillControl->Skills[0], "bianshen", strings, "e_dragon");
    }
};

TEST_F(KeptAttributes, EveryChangeOfTheirInputsIsSeenAtTheNextRead) {
    using Step = std::function<void(BaseRole& r, BaseRole& other)>;
    // For changes that start from a plain combatant and need no preparation.
    const Step nothing = [](BaseRole&, BaseRole&) {};
    struct Case {
        const char* what;
        Step before;  // brings the combatant into the state the change starts from
        Step change;
    } cases[] = {
        {"buff added", nothing, [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx2", nullptr, nullptr); }},
        {"higher buff of the type becomes the active one",
         [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx1_low", nullptr, nullptr); },
         [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx1_high", nullptr, nullptr); }},
        {"buff expires", [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx2", nullptr, nullptr); },
         [](BaseRole& r, BaseRole&) {
             // Eleven steps of 0.1 add up to about 1.1 and pass the lifetime of 1 clearly; ten
             // steps would hang on float rounding.
             for (int i = 0; i < 11; ++i) r.BuffControl->Update_1f(0.1f);
         }},
        {"buff removed", [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx2", nullptr, nullptr); },
         [](BaseRole& r, BaseRole&) { r.BuffControl->FindList("shuxing2")->front()->RemoveBuff(); }},
        {"buffs of a type cleared", [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx2", nullptr, nullptr); },
         [](BaseRole& r, BaseRole&) { r.BuffControl->ClearBuffByType("shuxing2"); }},
        {"every buff cleared by an effect",
         [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("sx1_low", nullptr, nullptr); },
         [](BaseRole& r, BaseRole& other) { Run("e_clean", r, &other); }},
        {"hostile buffs cleared",
         [](BaseRole& r, BaseRole& other) { r.BuffControl->AddBuff("sx2", other.shared_from_this(), nullptr); },
         [](BaseRole& r, BaseRole&) { r.BuffControl->ClearDeBuff(); }},
        {"seal silences the specials", [](BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_str", nullptr); },
         [](BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("seal", nullptr, nullptr); }},
        {"seal lifted",
         [](BaseRole& r, BaseRole&) {
             // Both the special and the seal belong to the preparation, so the values kept are
             // those of the silenced state and lifting the seal must bring the special back.
             r.CardSpecials().AddSpecial("sp_str", nullptr);
             r.BuffControl->AddBuff("seal", nullptr, nullptr);
         },
         [](BaseRole& r, BaseRole&) { r.BuffControl->ClearBuffByType("fengyin"); }},
        {"card special added", nothing,
         [](BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_str", r.SkillControl->Skills[1]); }},
        {"card special removed with its card",
         [](BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_str", r.SkillControl->Skills[1]); },
         [](BaseRole& r, BaseRole&) { r.CardSpecials().RemoveSpecial(1); }},
        {"equipment special added", nothing,
         [](BaseRole& r, BaseRole&) { r.EquipSpecials().AddSpecial("sp_str", nullptr); }},
        {"ring special added", nothing,
         [](BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_str", nullptr, "9_1"); }},
        {"ring special withdrawn",
         [](BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_str", nullptr, "9_1"); },
         [](BaseRole& r, BaseRole&) { r.CardSpecials().RemoveRingSpecial("9_1"); }},
        {"attribute cost paid", nothing,
         [](BaseRole& r, BaseRole&) { r.Cost(*JsonDataMgr::GetCostDataByName("c_str")); }},
        {"attribute effect", nothing, [](BaseRole& r, BaseRole& other) { Run("e_sx2", r, &other); }},
        {"attribute factor effect", nothing, [](BaseRole& r, BaseRole& other) { Run("e_sx1", r, &other); }},
        {"attributes stolen", nothing, [](BaseRole& r, BaseRole& other) { Run("e_steal", r, &other); }},
        {"transformation swaps a card", nothing, [](BaseRole& r, BaseRole&) { Transform(r); }},
        {"transformation ends", [](BaseRole& r, BaseRole&) { Transform(r); },
         [](BaseRole& r, BaseRole&) { r.BuffControl->ClearBuffByType("bianshen"); }},
        {"buffs and specials released",
         [](BaseRole& r, BaseRole&) {
             // Gives Release one buff and one special to drop, so the kept values must lose both
             // contributions at once.
             r.BuffControl->AddBuff("sx2", nullptr, nullptr);
             r.CardSpecials().AddSpecial("sp_str", nullptr);
         },
         [](BaseRole& r, BaseRole&) { r.Release(); }},
    };
    // All four attributes are above zero, so factors have something to multiply and theft has
    // something to take.
    const Floats stats = {{"Strength", 10}, {"Agility", 8}, {"Intellect", 6}, {"Lucky", 4}, {"Health", 100}};
    for (const auto& c : cases) {
        // The order of the cards matters: index 1 is the plain card, to which the cases tie a
        // special and by which RemoveSpecial(1) withdraws it.
        auto r = At(4, Camp::enemy, stats, {"strong", "plain"});
        // Acts as caster, thief and source of hostile buffs. It is checked as well, because theft
        // changes both sides.
        auto other = At<Hero>(5, Camp::hero, stats, {"plain"});
        c.before(*r, *other);
        // This read is essential: it fills the kept values before the change. Without it the later
        // read could compute everything afresh and a missed invalidation would go unnoticed.
        const Four was = Read(*r);
        const Four otherWas = Read(*other);
        c.change(*r, *other);
        // Fails when the change did not cause the kept values to be dropped, since the getter then
        // still returns the old numbers.
        EXPECT_EQ(Read(*r), Fresh(*r)) << c.what;
        EXPECT_EQ(Read(*other), Fresh(*other)) << c.what;
        // Guards the table itself: if a change had no influence on either combatant, stale and
        // fresh values would agree and the case would prove nothing.
        EXPECT_TRUE(!(Read(*r) == was) || !(Read(*other) == otherWas)) << c.what << ": the case changes nothing";
    }
}

TEST_F(KeptAttributes, ThePlayersStatTextIsWrittenWhenItsNumberChangesOrTheScreenIsNew) {
    auto p = Make<Player>(Record({{"Strength", 10}}), Camp::hero);
    // Counts how often a field was written, not what was written; the comparison adds 1 for each
    // matching name.
    auto count = [](const FakeFight& f, const char* field) {
        int n = 0;
        for (const auto& [name, text] : f.texts) n += name == field;
        return n;
    };
    p->GetStrength();
    // A second read with the same number must not write again, so the count stays at 1.
    p->GetStrength();
    EXPECT_EQ(count(*fight, "strength"), 1);
    EXPECT_EQ(fight->Last("strength"), "10");
    p->BuffControl->AddBuff("sx2", nullptr, nullptr);
    // Adding the buff is not enough for the text to change: it is written during a read, here as
    // 10 + 5 = 15.
    p->GetStrength();
    EXPECT_EQ(count(*fight, "strength"), 2);
    EXPECT_EQ(fight->Last("strength"), "15");
    auto next = std::make_shared<FakeFight>();
    CombatViews::SetFight(next);
    // The number is still 15, but this screen has never shown it, so comparing numbers alone would
    // leave its field blank.
    p->GetStrength();
    EXPECT_EQ(next->Last("strength"), "15");
    // The screen that was replaced, set again, is written again too.
    CombatViews::SetFight(fight);
    p->GetStrength();
    // One write for 10, one for 15 and one for the return of this screen, although it had shown 15
    // before.
    EXPECT_EQ(count(*fight, "strength"), 3);
}

// The current speed is kept the same way; besides the stats it reads which
// cards are open (the bearer's own and an aura giver's), the bearer's living
// allies and the monster kinds on the field.
TEST_F(KeptAttributes, TheKeptSpeedFollowsOpenCardsAlliesAndTheField) {
    Special("sp_fast", "sudu", {{"1", 7}});
    // Depends on the bearer's living allies, so its value changes when someone else joins or dies
    // and nothing happens to the bearer itself.
    Special("sp_pack", "sudu4", {{"1", 3}});
    // Names the monster kind it counts; the string must equal the name given to the monster that
    // enters later.
    Special("sp_herd", "jiqun", {{"1", 0.5f}}, {{"1", "wolf"}});
    Buff("haste", "speedup1", 1, 9, {{"1", 0.5f}});
    const Floats stats = {{"Speed", 20}, {"Agility", 4}, {"Health", 100}};
    using Step = std::function<void(BaseRole& r, BaseRole& giver)>;
    const Step nothing = [](BaseRole&, BaseRole&) {};
    // Some changes capture this, because adding combatants and removing them from the sets goes
    // through the fixture.
    const struct {
        const char* what;
        Step before;
        Step change;
    } cases[] = {
        {"speed buff added", nothing,
         []( BaseRole& r, BaseRole&) { r.BuffControl->AddBuff("haste", nullptr, nullptr); }},
        {"its own card closes",
         []( BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_fast", r.SkillControl->Skills[0]); },
         []( BaseRole& r, BaseRole&) { r.SkillControl->Skills[0]->IsOpen = false; }},
        {"the aura giver's card closes",
         []( BaseRole& r, BaseRole& giver) {
             // The bearer holds the special but the card belongs to the giver, so closing a card
             // on another combatant must reach the bearer's kept speed.
             r.CardSpecials().AddSpecial("sp_fast", giver.SkillControl->Skills[0], "2_1");
         },
         []( BaseRole&, BaseRole& giver) { giver.SkillControl->Skills[0]->IsOpen = false; }},
        {"an ally joins", []( BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_pack", nullptr); },
         [this]( BaseRole&, BaseRole&) { At<Hero>(3, Camp::hero, {{"Health", 10}}); }},
        {"an ally dies", []( BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_pack", nullptr); },
         [this]( BaseRole&, BaseRole& giver) { sets.RemoveRole(giver); }},
        {"a monster of the kind enters",
         []( BaseRole& r, BaseRole&) { r.CardSpecials().AddSpecial("sp_herd", nullptr); },
         [this]( BaseRole&, BaseRole&) {
             // The name set on the record is what makes this monster count for the special; its
             // other stats play no part.
             RoleProperty& wolf = Record({{"Health", 10}});
             wolf.name = "wolf";
             Make(wolf, Camp::enemy);
         }},
    };
    for (const auto& c : cases) {
        auto r = At<Hero>(1, Camp::hero, stats, {"plain"});
        auto giver = At<Hero>(2, Camp::hero, stats, {"plain"});
        c.before(*r, *giver);
        // As with the attributes, this read fills the kept speed so that the change has something
        // to make stale.
        const float was = r->GetCurSpeed();
        c.change(*r, *giver);
        EXPECT_EQ(r->GetCurSpeed(), r->ComputeCurSpeed()) << c.what;
        // Confirms that the change really bears on speed; otherwise the equality above would hold
        // for a value nobody dropped.
        EXPECT_NE(r->GetCurSpeed(), was) << c.what << ": the case changes nothing";
        // Combatants of one case must not stay on the field: leftover allies or wolves would count
        // for the pack and herd specials of the next.
        sets.Roles.Clear();
        sets.Heroes.Clear();
        sets.Enemys.Clear();
        sets.DeadRoles.Clear();
    }
}

// The combat stats keep what they read besides the attributes: the buffs',
// the specials' (armour and the resistances only of open cards) and the worn
// pieces' parts.  Each case changes one of them after the stats were read.
TEST_F(KeptAttributes, TheKeptCombatStatsFollowBuffsSpecialsOpenCardsAndHealth) {
    // The rows below reach different parts of the stats, from armour and attack to resistances,
    // dodge and crit, so a part that is kept separately cannot hide behind the others.
    Buff("b_armor", "hujia", 1, 9, {{"1", 5}, {"2", 0}});
    Buff("b_att", "attup1", 1, 9, {{"1", 0.5f}});
    Buff("b_guard", "shouhu", 1, 9, {{"1", 2}, {"2", 0.1f}, {"3", 0.2f}, {"4", 0.15f}});
    Special("sp_armor", "hujia", {{"1", 6}});
    Special("sp_guard", "fangyu", {{"1", 1}, {"2", 0.25f}, {"3", 0}});
    Special("sp_resist", "mokang2", {{"1", 0.1f}, {"2", 0.05f}});
    Special("sp_attack", "gongji3", {{"1", 4}, {"2", 1}});
    Special("sp_dodge", "shanbi", {{"1", 0.1f}, {"2", 0.2f}});
    Special("sp_crit", "baoji2", {{"1", 0.5f}});
    // Reacts to lost health, which makes current health an input of the kept stats and SetCurHp a
    // place that must drop them.
    Special("sp_rage", "kuangbao1", {{"1", 0.1f}, {"2", 3}});
    using Step = std::function<void(BaseRole& r)>;
    const Step nothing = [](BaseRole&) {};
    const struct {
        const char* what;
        Step before;
        Step change;
    } cases[] = {
        {"armour buff added", nothing, [](BaseRole& r) { r.BuffControl->AddBuff("b_armor", nullptr, nullptr); }},
        {"attack factor buff added", nothing, [](BaseRole& r) { r.BuffControl->AddBuff("b_att", nullptr, nullptr); }},
        {"guard buff removed", [](BaseRole& r) { r.BuffControl->AddBuff("b_guard", nullptr, nullptr); },
         [](BaseRole& r) { r.BuffControl->ClearBuffByType("shouhu"); }},
        {"armour special of a card added", nothing,
         [](BaseRole& r) { r.CardSpecials().AddSpecial("sp_armor", r.SkillControl->Skills[0]); }},
        {"the card of an armour special closes",
         [](BaseRole& r) { r.CardSpecials().AddSpecial("sp_armor", r.SkillControl->Skills[0]); },
         [](BaseRole& r) { r.SkillControl->Skills[0]->IsOpen = false; }},
        {"the card of a damage resistance special opens",
         [](BaseRole& r) {
             // The card is closed before the special is added, so the first read keeps stats
             // without it and opening the card has to bring it in.
             r.SkillControl->Skills[0]->IsOpen = false;
             r.CardSpecials().AddSpecial("sp_guard", r.SkillControl->Skills[0]);
         },
         [](BaseRole& r) { r.SkillControl->Skills[0]->IsOpen = true; }},
        {"the card of a magic resistance special closes",
         [](BaseRole& r) { r.CardSpecials().AddSpecial("sp_resist", r.SkillControl->Skills[0]); },
         [](BaseRole& r) { r.SkillControl->Skills[0]->IsOpen = false; }},
        {"seal silences the attack special", [](BaseRole& r) { r.CardSpecials().AddSpecial("sp_attack", nullptr); },
         [](BaseRole& r) { r.BuffControl->AddBuff("seal", nullptr, nullptr); }},
        {"equipment dodge special added", nothing,
         [](BaseRole& r) { r.EquipSpecials().AddSpecial("sp_dodge", nullptr); }},
        {"crit special withdrawn with its ring",
         [](BaseRole& r) { r.CardSpecials().AddSpecial("sp_crit", nullptr, "9_1"); },
         [](BaseRole& r) { r.CardSpecials().RemoveRingSpecial("9_1"); }},
        {"health lost raises the rage armour", [](BaseRole& r) { r.CardSpecials().AddSpecial("sp_rage", nullptr); },
         [](BaseRole& r) { r.SetCurHp(r.GetCurHp() * 0.5f); }},
    };
    // Several stats start above zero, so factors and sums have a base to act on; full health of
    // 100 leaves room for the halving in the last case.
    const Floats stats = {{"Strength", 10}, {"Agility", 8},    {"Intellect", 6}, {"Health", 100},
                          {"Armor", 3},     {"Crit_rate", 0.1f}, {"Life_steal", 0.05f}};
    for (const auto& c : cases) {
        auto r = At(4, Camp::enemy, stats, {"strong", "plain"});
        c.before(*r);
        // Stored by value, so the later reads cannot alter the snapshot it is compared with.
        const BaseRole::CombatStats was = r->ReadCombatStats();
        c.change(*r);
        // The whole struct is compared, so one stale field is enough to fail; the case's text
        // tells which change was missed.
        EXPECT_TRUE(r->ReadCombatStats() == r->ComputeCombatStats()) << c.what;
        EXPECT_FALSE(r->ReadCombatStats() == was) << c.what << ": the case changes nothing";
    }
}
