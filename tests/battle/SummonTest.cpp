/*
 * Checks how summoning, cloning, capture, transformation and random-hand effects change the roster
 * and the hand, on small tables built in code. The fixture fills the static config tables, then
 * sets up RoleMgr with a fake fight and fake views. Most tests create combatants and call Run,
 * which applies one effect row straight to a recipient, then read the roster or hand back. Tables,
 * roster, views and game data are shared by the whole process, so setup clears what it fills, and
 * a test that needs several boards calls Shutdown between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../combat/Fakes.h"
#include "battle/RoleMgr.h"
#include "combat/SkillMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Random.h"

namespace {

// The unnamed namespace keeps this apart from the struct of the same name in
// ShippedEffectsTest.cpp, which may be linked into the same program.
struct Views : IRoleViewFactory {
    std::shared_ptr<IRoleView> CreateView(BaseRole&, const std::string&, int, int) override {
        return std::make_shared<FakeRoleView>();
    }
};

// Summons, clones, capture, transformation and the random hand through the
// fight roster.  Board: position 5's outer ring is 4 6 2 8 1 3 7 9; position
// 7's is 8 alone.
class Summons : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random rolls of a test repeat from run to run.
        engine::Random::InitState(11);
        // The tables are static and the helpers only append, so rows of an earlier test would pile
        // up if they were not cleared here.
        JsonDataMgr::SkillConfig = {};
        JsonDataMgr::RoleConfig = {};
        JsonDataMgr::SceneConfig.card_roll.clear();
        AiData ai;
        // Every row that Role adds names this entry as its Ai_type.
        ai.Number = "ai";
        JsonDataMgr::RoleConfig.ai_config.push_back(ai);
        Role("hero", "hero", {{"Health", 100}, {"Mana", 50}, {"Strength", 10}});
        Role("mob", "common", {{"Health", 100}, {"Mana", 50}});
        Role("imp", "summon", {{"Health", 10}});
        Role("imp2", "summon", {{"Health", 20}});
        Pos(5, {4, 6, 2, 8}, {1, 3, 7, 9});
        // A place with a single neighbour: one mob on 8 is enough to leave a caster on 7 with no
        // free place.
        Pos(7, {8}, {});
        SkillMgr::GetMe()->Reset();
        SkillMgr::GetMe()->Init();
        // In the zhaohuan rows Float 1 is the number of summons, Float 4 a share of their level
        // and String 1 the role to create. call2 thus asks for two imps.
        Effect("call2", "zhaohuan", {{"1", 2}, {"4", 0}}, {{"1", "imp"}});
        Effect("call0", "zhaohuan", {{"1", 0}, {"4", 0}}, {{"1", "imp"}});
        Effect("call1", "zhaohuan", {{"1", 1}, {"4", 1}}, {{"1", "imp"}});
        Effect("callb", "zhaohuan", {{"1", 1}, {"4", 0}}, {{"1", "imp2"}});
        // Names its own row as the effect to run, which makes it call itself again and again.
        Effect("callself", "zhaohuan2", {}, {{"1", "callself"}});
        Effect("split", "fenlie", {{"1", 2}}, {{"1", "imp"}});
        Effect("mirror", "jingxiang", {{"1", 1}}, {{"1", "mirrorbuff"}});
        Effect("catch", "buzhuo");
        Effect("release", "shifang", {{"1", 2}});
        Effect("gather", "jiebei", {{"1", 1.5f}});
        // String 2 is the card that takes the place of the cast one, and String 3 the buff that
        // marks the transformation.
        Effect("beast", "bianshen", {}, {{"2", "k_beast"}, {"3", "beastbuff"}});
        Effect("sheep", "bianyang", {}, {{"3", "sheepbuff"}});
        // Asks for 3 cards from the roll below, although the pool holds only 2.
        Effect("shuffle", "randomskil1", {{"1", 3}}, {{"1", "roll"}});
        Effect("run4", "shuxing4", {{"1", 2}, {"2", 0}, {"3", 0}, {"4", 0}});
        Effect("run3", "shuxing3", {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 0}});
        Buff("mirrorbuff", "jingxiang", 30);
        Buff("beastbuff", "bianshen", 30);
        Buff("sheepbuff", "bianyang", 5);
        // A zhaohuan2 special adds to the level of summons and a zhaohuan special to their number.
        // The two halves, 2.5 and 3.5, are there to pin down the rounding.
        Special("lv25", "zhaohuan2", 2.5f);
        Special("lv35", "zhaohuan2", 3.5f);
        Special("more1", "zhaohuan", 1);
        Card("k_lv25", "none", "lv25");
        Card("k_lv35", "none", "lv35");
        Card("k_more1", "none", "more1");
        Card("k_shape", "beast");
        Card("k_beast", "none");
        Card("k_call1", "call1");
        Card("k_callb", "callb");
        Card("k_a", "none");
        Card("k_b", "none");
        Card("k_reroll", "shuffle");
        // Only k_a and k_b enter the card pool, both of rarity 1, and the roll gives weight to
        // that rarity alone. A rolled hand can therefore hold nothing else.
        for (const char* s : {"k_a", "k_b"}) {
            CardData c;
            c.Number = std::string("c") + s;
            c.Skill = s;
            c.Rare = 1;
            JsonDataMgr::SkillConfig.card_config.push_back(c);
        }
        CardRollData roll;
        roll.Number = "roll";
        roll.Rare["1"] = 1;
        JsonDataMgr::SceneConfig.card_roll.push_back(roll);

        mgr = RoleMgr::GetMe();
        // Drops combatants that another test may have left in the shared roster, before the new
        // views and fight are set.
        mgr->Shutdown();
        mgr->_isPause = false;
        mgr->ViewFactory = std::make_shared<Views>();
        fight = std::make_shared<FakeFight>();
        CombatViews::SetFight(fight);
        // A copy of the global game data, taken before the fixture replaces it and put back in
        // TearDown.
        saved = FileMgr::GameData;
        FileMgr::GameData = GameData{};
        FileMgr::GameData->PlayerData = PlayerData{};
        FileMgr::GameData->CurGameRoundData = CurGameRoundData{};
        FileMgr::GameData->CurGameRoundData->buzhuo = "none";
    }
    void TearDown() override {
        // Combatants go first, while the views and the fight they were created with are still set.
        mgr->Shutdown();
        mgr->ViewFactory.reset();
        CombatViews::SetFight(nullptr);
        FileMgr::GameData = saved;
        SkillMgr::GetMe()->Reset();
    }

    void Role(const std::string& name, const std::string& type, std::vector<std::pair<std::string, float>> stats) {
        RoleData r;
        r.Name = name;
        r.Level = 1;
        r.MIn_level = 1;
        r.Type = type;
        r.Ai_type = "ai";
        r.att_type = "none";
        for (auto& [k, v] : stats) r.Quality[k] = v;
        JsonDataMgr::RoleConfig.hero_config.push_back(r);
    }
    // Keys count from "1" again in each ring. For position 5, round1 maps "1" to 4 and round2 maps
    // "1" to 1; places are tried in key order, the first ring before the second.
    void Pos(int number, std::vector<int> ring1, std::vector<int> ring2) {
        PosData p;
        p.Number = number;
        int k = 0;
        for (int v : ring1) p.round1[std::to_string(++k)] = v;
        k = 0;
        for (int v : ring2) p.round2[std::to_string(++k)] = v;
        JsonDataMgr::SkillConfig.pos_config.push_back(p);
    }
    // Only the keys passed in are set, so a row has no entry for the parameters a test leaves out.
    void Effect(const std::string& number, const std::string& type, std::vector<std::pair<std::string, float>> f = {},
                std::vector<std::pair<std::string, std::string>> s = {}) {
        EffectData e;
        e.Number = number;
        e.Type = type;
        for (auto& [k, v] : f) e.Float[k] = v;
        for (auto& [k, v] : s) e.String[k] = v;
        JsonDataMgr::SkillConfig.effect_config.push_back(e);
    }
    void Buff(const std::string& number, const std::string& type, float time) {
        BuffData b;
        b.Number = number;
        b.Des_name = number;
        b.Type = type;
        b.Level = 1;
        b.Time = time;
        b.Texiao = b.Texiao2 = "none";
        b.Float["6"] = 0;
        b.String["1"] = "none";
        JsonDataMgr::SkillConfig.buff_config.push_back(b);
    }
    void Special(const std::string& number, const std::string& type, float f1) {
        SpecialData d;
        d.Number = number;
        d.Type = type;
        d.Texiao = "none";
        d.Float["1"] = f1;
        JsonDataMgr::SkillConfig.special_config.push_back(d);
    }
    // Makes a self-targeted card in which everything is "none" except the first effect and its
    // special, so a cast does just what the test names. The Cd of 5 is the timer value that the
    // last test looks for.
    void Card(const std::string& number, const std::string& effect, const std::string& special = "none") {
        SkillData d;
        d.Number = number;
        d.Des_name = number;
        d.Quality = "q0";
        d.Animator = d.Animator2 = "none";
        d.Cost = d.Cost1 = d.Cost2 = "none";
        d.Chufa_type = "none";
        d.Target.Target_type = "self";
        // Both effect parts get the same neutral values; the first is then overwritten, and the
        // second stays without effect.
        for (Xiaoguo* x : {&d.Xiaoguo1, &d.Xiaoguo2}) {
            x->Effect = x->Special = x->Ring = x->Damage = x->buff1 = x->buff2 = "none";
            x->Animator = "none";
            x->Time = 1;
        }
        d.Xiaoguo1.Effect = effect;
        d.Xiaoguo1.Special = special;
        d.Cd = 5;
        JsonDataMgr::SkillConfig.skill_config.push_back(d);
    }

    // The given skills replace those of the record, so the hand depends on the caller and not on
    // the role row.
    std::shared_ptr<Player> Hero(int level, std::vector<std::string> skills = {}) {
        RoleProperty rec = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), level);
        rec.skills = std::move(skills);
        return mgr->CreatePlayer({}, nullptr, &rec);
    }
    std::shared_ptr<BaseRole> Mob(int pos) { return mgr->CreateRole(Camp::enemy, "mob", pos, {}, nullptr, 100, false); }
    // Applies an effect without going through a card cast: the recipient's own effect control
    // handles the row, and the caster is passed separately. A pos of 0 means no drop position. An
    // unknown row fails here and ends only this helper, not the calling test.
    void Run(const std::string& effect, BaseRole& on, BaseRole* caster, int pos = 0,
             const std::shared_ptr<BaseSkill>& card = nullptr) {
        const EffectData* e = JsonDataMgr::GetEffectDataByName(effect);
        ASSERT_NE(e, nullptr);
        on.SkillControl->EffectControl->OnEffect(card, *e, caster, pos, 0);
    }
    // The positions of the summoned combatants of a camp, in roster order.
    std::vector<int> Called(Camp camp) {
        std::vector<int> out;
        (camp == Camp::enemy ? mgr->Enemys : mgr->Heroes).ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
            if (r->isCalled) out.push_back(r->Pos);
        });
        return out;
    }

    RoleMgr* mgr = nullptr;
    std::shared_ptr<FakeFight> fight;
    std::optional<GameData> saved;
};

}  // namespace

TEST_F(Summons, PlacesTheDropPositionFirstThenTheFreePlacesOfTheOuterRing) {
    struct Case {
        const char* name;
        const char* effect;
        int pos;
        std::vector<int> taken;
        std::vector<int> placed;
    } cases[] = {
        {"two, no drop position", "call2", 0, {}, {4, 6}},
        {"two dropped on 3", "call2", 3, {}, {3, 4}},
        {"none dropped on a free place still places one", "call0", 3, {}, {3}},
        {"taken places are skipped", "call2", 0, {4, 2}, {6, 8}},
        {"a taken drop position does not count", "call2", 4, {4}, {6, 2}},
        {"the ring runs out", "call2", 0, {4, 6, 2, 8, 1, 3, 7}, {9}},
    };
    for (const auto& c : cases) {
        // Empties the board, or the summons of the previous case would still hold their places.
        mgr->Shutdown();
        auto caster = Mob(5);
        // These mobs are not summoned, so they block a place without appearing in the result of
        // Called.
        for (int p : c.taken) Mob(p);
        // With 4 and 2 taken, the ring 4 6 2 8 leaves 6 and 8. With a drop on 3, that place comes
        // first and the ring then gives 4. When only 9 is free, two were asked for and one is
        // placed.
        Run(c.effect, *caster, caster.get(), c.pos);
        EXPECT_EQ(Called(Camp::enemy), c.placed) << c.name;
    }
}

TEST_F(Summons, LevelBonusRoundsHalvesToEvenAndCountBonusAddsSummons) {
    // Half to even takes 2.5 to 2 and 3.5 to 4, so the levels are 6 and 8. Rounding halves up
    // would fail the first row, and cutting off the fraction would fail the second.
    struct Case {
        const char* card;
        int level;  // 1 from the row + the hero's 3 + the bonus
        size_t count;
    } cases[] = {{"k_lv25", 1 + 3 + 2, 1}, {"k_lv35", 1 + 3 + 4, 1}, {"k_more1", 1 + 3, 2}};
    for (const auto& c : cases) {
        mgr->Shutdown();
        // The bonus comes from a card that merely sits in the hand; no card is passed to Run.
        auto hero = Hero(3, {c.card});
        Run("call1", *hero, hero.get());
        std::vector<int> levels;
        mgr->Heroes.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
            if (r->isCalled) levels.push_back(r->Config->level);
        });
        // Has to stop the test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(levels.size(), c.count) << c.card;
        EXPECT_EQ(levels.front(), c.level) << c.card;
    }
}

TEST_F(Summons, SplittingKillsTheRecipientEvenWithoutAFreePlace) {
    // First the plain case, where both places 4 and 6 are free and the whole one dies for two
    // imps.
    auto whole = Mob(5);
    Run("split", *whole, whole.get());
    EXPECT_EQ(Called(Camp::enemy), (std::vector<int>{4, 6}));
    EXPECT_TRUE(whole->IsDead);
    // Place 8 is the only neighbour of 7 and is about to be taken, so this split can place nobody,
    // yet the recipient still has to die.
    auto cornered = Mob(7);
    Mob(8);
    Run("split", *cornered, cornered.get());
    EXPECT_TRUE(cornered->IsDead);
    // The two imps of the first split are still in the roster, and nothing was added to them.
    EXPECT_EQ(Called(Camp::enemy), (std::vector<int>{4, 6}));
}

TEST_F(Summons, ARowThatSummonsItselfStopsAtTheNestingLimit) {
    auto caster = Mob(5);
    // That this call returns at all shows the nesting is bounded. No level of it reaches a row
    // that creates a role, hence the empty result.
    Run("callself", *caster, caster.get());
    EXPECT_TRUE(Called(Camp::enemy).empty());
}

TEST_F(Summons, ACloneCopiesTheCurrentValuesNotTheMaxima) {
    Hero(1);
    auto ally = mgr->CreateRole(Camp::hero, "mob", 7, {}, nullptr, 1, false);
    // Three different values, with health and mana below their maxima, so a refilled clone or a
    // mix-up between them would be noticed.
    ally->SetCurHp(30);
    ally->SetCurMp(5);
    ally->SetCurSheild(7);
    Run("mirror", *ally, ally.get());
    std::shared_ptr<BaseRole> clone;
    mgr->Heroes.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        if (r->isCalled) clone = r;
    });
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Config->name, "mob");
    EXPECT_FLOAT_EQ(clone->CurHp, 30);
    EXPECT_FLOAT_EQ(clone->CurMp, 5);
    EXPECT_FLOAT_EQ(clone->CurSheild, 7);
    // The clone has 30 health out of the ally's full maximum; the current value must not become
    // its maximum.
    EXPECT_FLOAT_EQ(clone->GetMaxHp(), ally->GetMaxHp());
    ASSERT_NE(clone->BuffControl->GetJingxiang(), nullptr);
    // The clone's buff points back to the combatant it was copied from.
    EXPECT_EQ(clone->BuffControl->GetJingxiang()->Target, ally);
}

TEST_F(Summons, CaptureRecordsTheMonsterForTheRunAndReleaseSummonsIt) {
    auto hero = Hero(2);
    auto mob = Mob(5);
    // The monster is the recipient and the hero the caster, so it is the monster that dies and
    // whose name is recorded.
    Run("catch", *mob, hero.get());
    EXPECT_TRUE(mob->IsDead);
    EXPECT_EQ(FileMgr::GameData->CurGameRoundData->buzhuo, "mob");
    Run("release", *hero, hero.get());
    std::vector<std::string> names;
    mgr->Heroes.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        if (r->isCalled) names.push_back(r->Config->name + "@" + std::to_string(r->Pos));
    });
    // The released monster fights on the hero's side and takes 4, the first place in the ring of
    // position 5.
    EXPECT_EQ(names, (std::vector<std::string>{"mob@4"}));
    EXPECT_EQ(FileMgr::GameData->CurGameRoundData->buzhuo, "mob") << "the capture stays recorded";
}

TEST_F(Summons, GatheringRunsTheSummonsOfTheHandOnceEach) {
    auto caster = mgr->CreateRole(Camp::enemy, "mob", 5, {}, nullptr, 100, true);
    // The hand is filled by hand with two summoning cards and one without an effect, which must
    // add nothing.
    caster->SkillControl->Skills.clear();
    for (const char* s : {"k_call1", "k_callb", "k_a"})
        caster->SkillControl->Skills.push_back(
            BaseSkill::Create(caster->SkillControl.get(), JsonDataMgr::GetSkillDataByName(s)));
    Run("gather", *caster, caster.get());
    std::vector<std::string> names;
    mgr->Enemys.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        // The caster is left out by identity, so that only what the cards summoned is counted.
        if (r->isCalled && r != caster) names.push_back(r->Config->name);
    });
    // Sorting takes the order of the casts out of the comparison; what matters is one summon from
    // each card.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"imp", "imp2"}));
}

TEST_F(Summons, TransformationPutsTheCardAsideAndAnotherTransformationEndsItFirst) {
    auto hero = Hero(1, {"k_shape", "k_shape"});
    // A reference, so each check below sees the slots as they are at that moment.
    auto& hand = hero->SkillControl->Skills;
    // Copies of the pointers keep both original cards at hand for comparison while a transformed
    // card sits in their slot.
    const auto first = hand[0], second = hand[1];
    auto& fx = *hero->SkillControl->EffectControl;
    Run("beast", *hero, hero.get(), 0, first);
    EXPECT_EQ(hand[0]->SkillData->Number, "k_beast");
    EXPECT_EQ(hand[0]->CardIndex, 0);
    EXPECT_TRUE(hand[0]->GetCanCast()) << "ready at once";
    EXPECT_EQ(fx.tempSkill, first);
    EXPECT_NE(hero->BuffControl->FindList("bianshen"), nullptr);
    // The second card: the running transformation ends, then the new one applies.
    Run("beast", *hero, hero.get(), 0, second);
    // The first card is back in slot 0 before slot 1 changes, so only one card is ever set aside
    // in tempSkill.
    EXPECT_EQ(hand[0], first);
    EXPECT_EQ(hand[1]->SkillData->Number, "k_beast");
    EXPECT_EQ(fx.tempSkill, second);
    // The transformed card casting a transformation only ends it.
    Run("beast", *hero, hero.get(), 0, hand[1]);
    EXPECT_EQ(hand[0], first);
    EXPECT_EQ(hand[1], second);
    EXPECT_EQ(fx.tempSkill, nullptr);
    // A card whose CardIndex does not match its slot changes nothing.
    first->CardIndex = 1;
    // The first card lies in slot 0 but claims slot 1, where the second card is. Trusting the
    // index would overwrite the wrong card.
    Run("beast", *hero, hero.get(), 0, first);
    EXPECT_EQ(hand[0], first);
    EXPECT_EQ(hand[1], second);
    EXPECT_EQ(fx.tempSkill, nullptr);
}

TEST_F(Summons, TheSheepCurseReplacesARunningOne) {
    auto hero = Hero(1);
    auto mob = Mob(5);
    Run("sheep", *hero, mob.get());
    Run("sheep", *hero, mob.get());
    // The size is read through this pointer on the next line, so a missing list has to end the
    // test here.
    ASSERT_NE(hero->BuffControl->FindList("bianyang"), nullptr);
    // Two casts, but one entry: the second curse takes the place of the first and does not stack
    // with it.
    EXPECT_EQ(hero->BuffControl->FindList("bianyang")->size(), 1u);
    EXPECT_TRUE(hero->BuffControl->IsFengyin());
}

TEST_F(Summons, ARandomHandHoldsOnlyWhatTheRollGave) {
    auto mob = Mob(5);
    // The mob may come with no cards at all; the effect is then run without a casting card.
    const auto casting = mob->SkillControl->Skills.empty() ? nullptr : mob->SkillControl->Skills[0];
    Run("shuffle", *mob, mob.get(), 0, casting);
    const auto& hand = mob->SkillControl->Skills;
    // Three cards were asked for and the pool has two, so each appears once and no card is
    // repeated to fill the hand.
    ASSERT_EQ(hand.size(), 2u);
    std::vector<std::string> names;
    for (const auto& c : hand) {
        names.push_back(c->SkillData->Number);
        // Rolled cards have no slot index, and they cannot be cast in the frame in which they
        // arrive.
        EXPECT_EQ(c->CardIndex, -1);
        EXPECT_FALSE(c->GetCanCast());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"k_a", "k_b"}));
    // One update of a sixtieth of a second is enough to make the new cards castable.
    mob->Update_1f(1.0f / 60);
    for (const auto& c : hand) EXPECT_TRUE(c->GetCanCast()) << "ready on the next frame";
}

TEST_F(Summons, ARandomHandCastFromTheHandItReplacesKeepsTheCastingCardToTheEnd) {
    auto mob = Mob(5);
    auto& hand = mob->SkillControl->Skills;
    hand = {BaseSkill::Create(mob->SkillControl.get(), JsonDataMgr::GetSkillDataByName("k_a"))};
    // A weak pointer watches the card without owning it, so the test itself does not keep it
    // alive.
    std::weak_ptr<BaseSkill> casting = hand[0];
    // The argument is a reference to the hand's own pointer. Emptying the hand would destroy the
    // card in the middle of its effect unless the effect holds on to it until the end.
    Run("shuffle", *mob, mob.get(), 0, hand[0]);  // the only owner is the hand the effect empties
    EXPECT_TRUE(casting.expired()) << "dropped once the call returned";
    EXPECT_EQ(hand.size(), 2u);
}

TEST_F(Summons, RunAttributesCountInTheNextFightOfTheRun) {
    auto hero = Hero(1);
    Run("run4", *hero, hero.get());
    Run("run3", *hero, hero.get());
    EXPECT_FLOAT_EQ(hero->GetStrength(), 10) << "not in this fight";
    // Ends the first fight but leaves the game data alone, and that is where the gains of the run
    // are kept.
    mgr->Shutdown();
    RoleProperty saved = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
    // This time the record goes in as the second argument, where the Hero helper uses the third.
    auto next = mgr->CreatePlayer({}, &saved, nullptr);
    ASSERT_NE(next, nullptr);
    // The flat gain is added before the factor: (10 + 2) * 1.5 = 18. The other order, 10 * 1.5 + 2
    // = 17, would fail.
    EXPECT_FLOAT_EQ(next->GetStrength(), (10 + 2) * 1.5f);
}

TEST_F(Summons, EveryNewCombatantAppearsWithTheSummonCue) {
    AnimatorEventData cue;
    cue.Number = "texiao70";
    // The cue refers to its particle by this name, so the particle row below must carry the same
    // number.
    cue.Texiao.name = "p_summon";
    JsonDataMgr::SkillConfig.event_animator.push_back(cue);
    ParticalData particle;
    particle.Number = "p_summon";
    JsonDataMgr::SkillConfig.partical_config.push_back(particle);
    auto spawner = std::make_shared<FakeSpawner>();
    CombatViews::SetEffects(spawner);
    auto caster = Mob(5);
    Run("call2", *caster, caster.get());
    Run("mirror", *caster, caster.get());
    // Two imps and one clone make 3. The caster, created after the spawner was set, adds no cue of
    // its own.
    EXPECT_EQ(spawner->CountOf("texiao70"), 3);
    // TearDown does not reset the effects view, so the spawner has to be withdrawn here or later
    // tests would still use it.
    CombatViews::SetEffects(nullptr);
}

TEST_F(Summons, ACardThatATriggeredCastBringsIntoTheHandIsVisitedInTheSameWalk) {
    // The first card rolls a new hand of two "start" cards while the start
    // walk runs; the walk goes on at the second place and meets the new card
    // there ("start" cards fire while cooling).
    for (auto& row : JsonDataMgr::SkillConfig.skill_config)
        if (row.Number == "k_a" || row.Number == "k_b" || row.Number == "k_reroll") {
            row.Chufa_type = "start";
            row.Chufa_gailv = 1;
        }
    auto mob = Mob(5);
    auto& hand = mob->SkillControl->Skills;
    hand = {BaseSkill::Create(mob->SkillControl.get(), JsonDataMgr::GetSkillDataByName("k_reroll"))};
    // The walk fires k_reroll at place 0, which swaps the hand for two new cards, and goes on to
    // place 1. The card now at 0 is not visited again, while the one at 1 fires and its timer goes
    // to the Cd of 5.
    mob->OnStart(nullptr, nullptr, 0);
    // Both places are indexed below, so a shorter hand must stop the test first.
    ASSERT_EQ(hand.size(), 2u);
    EXPECT_FLOAT_EQ(hand[0]->GetCurTimer(), 0) << "its place was walked before it came";
    EXPECT_FLOAT_EQ(hand[1]->GetCurTimer(), 5) << "fired in the walk it joined";
}
