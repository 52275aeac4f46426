/*
 * Checks when a card with a trigger word fires from its owner's combat hooks and when it is
 * refused. The fixture writes one card row per word, Owner builds a combatant holding chosen cards
 * with their cooldowns cleared, and a test calls a hook such as OnRound1 or OnCastDamage directly.
 * Fired then takes a restarted cooldown as proof of the cast, so cases build a fresh owner rather
 * than reuse one whose card is already cooling. The last test covers a card that sets itself off,
 * where the counter in CastDepth ends the chain.
 */
#include <functional>

#include "RulesFixture.h"
#include "combat/CastDepth.h"
#include "engine/Log.h"

class Triggers : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        DamageRow("d1", "pure", 1);
        CostData mp{};
        mp.Number = "mp50";
        mp.Mana_cur = 50;
        CostRow(mp);
        Buff("seal", "fengyin", 1, 99);
        // The card number is "on_" plus its word, so a test can derive the number from the word it
        // is checking.
        for (const char* w : {"start", "end", "round1", "round2", "gongji1", "gongji2", "gongji3", "gongji4",
                              "damage1", "damage2", "damage3", "damage4", "physical1", "physical2", "physical3",
                              "physical4", "magic1", "magic2", "magic3", "magic4", "kill1", "kill2", "kill3", "dead",
                              "rebirth", "hp1", "hp2", "jineng1", "jineng2", "jineng3", "jineng4"})
            Card(std::string("on_") + w, w);
        // The price of 50 mana is above the 10 that Owner hands out, so this card cannot be paid
        // for.
        Card("costly", "round1").Cost2 = "mp50";
    }

    // A trigger card: chance 1, a five-second cooldown, aimed at enemies.
    SkillData& Card(const std::string& number, const std::string& word) {
        // Returns the row itself rather than a copy, so callers can go on to set a price, a
        // cooldown or a damage effect on it.
        SkillData& d = CardRow(number, 0, 5);
        d.Chufa_type = word;
        d.Chufa_gailv = 1;
        return d;
    }

    // Builds a combatant from a new record with 100 health and 10 mana. Its cards are made ready
    // at the end, because a timer still running from creation would make Fired report a cast that
    // never happened.
    std::shared_ptr<Enemy> Owner(std::vector<std::string> cards, Camp camp = Camp::enemy, EquipList equips = {}) {
        auto r = Make(Record({{"Health", 100}, {"Mana", 10}}, std::move(cards)), camp, std::move(equips));
        r->Pos = static_cast<int>(made.size());
        r->SetCurHp(100);
        r->SetCurMp(10);
        for (auto& c : r->SkillControl->Skills) Ready(*c);
        return r;
    }
    static void Ready(BaseSkill& c) {
        c.SetCurTimer(0);
        c.SetCanCast(true);
    }
    // A card fired when its cooldown restarted.
    static bool Fired(const BaseSkill& c) { return c.GetCurTimer() > 0; }
};

// OnCastDamage answers only to words ending in 2. Of those, "damage2" accepts physical, magic and
// pure hits but not cures, while "physical2" and "magic2" accept just their own type. "damage1"
// belongs to a different step and stays silent even for a physical hit.
TEST_F(Triggers, DamageWordsMatchTheHitTypeAfterConversions) {
    struct Case {
        const char* word;
        const char* type;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"damage2", "physical", true}, {"damage2", "magic", true},     {"damage2", "pure", true},
        {"damage2", "cure", false},    {"physical2", "physical", true}, {"physical2", "magic", false},
        {"physical2", "pure", false},  {"magic2", "magic", true},       {"magic2", "cure", false},
        {"damage1", "physical", false},  // another step
    };
    auto victim = Owner({}, Camp::hero);
    for (const Case& c : cases) {
        // A new owner per case keeps the cooldown started by one case from deciding the next.
        auto r = Owner({std::string("on_") + c.word});
        r->OnCastDamage(c.type, victim.get(), r.get(), 7);
        EXPECT_EQ(Fired(*r->SkillControl->Skills[0]), c.fires) << c.word << " " << c.type;
    }
}

TEST_F(Triggers, EveryHookFiresItsOwnWords) {
    using Hook = std::function<void(BaseRole& owner, BaseRole& other)>;
    struct Case {
        const char* word;
        Hook hook;
    };
    // Argument order differs between hooks: the owner comes first in OnCastAtt but second in
    // ByCastAtt and OnKill1. The hooks for start, end and the rounds take null roles. "kill2" and
    // "kill3" share the single hook OnKill2.
    const std::vector<Case> cases = {
        {"start", [](BaseRole& o, BaseRole&) { o.OnStart(nullptr, nullptr, 0); }},
        {"end", [](BaseRole& o, BaseRole&) { o.OnEnd(nullptr, nullptr, 0); }},
        {"round1", [](BaseRole& o, BaseRole&) { o.OnRound1(nullptr, nullptr, 0); }},
        {"round2", [](BaseRole& o, BaseRole&) { o.OnRound2(nullptr, nullptr, 0); }},
        {"gongji1", [](BaseRole& o, BaseRole& x) { o.OnCastAtting(&o, &x, 0); }},
        {"gongji3", [](BaseRole& o, BaseRole& x) { o.ByCastAtting(&x, &o, 0); }},
        {"gongji4", [](BaseRole& o, BaseRole& x) { o.ByCastAtt(&x, &o, 0); }},
        {"gongji2", [](BaseRole& o, BaseRole& x) { o.OnCastAtt(&o, &x, 0); }},
        {"damage1", [](BaseRole& o, BaseRole& x) { o.OnCastDamaging("magic", &x, &o, 0); }},
        {"magic3", [](BaseRole& o, BaseRole& x) { o.OnCastHitting("magic", &o, &x, 0); }},
        {"physical4", [](BaseRole& o, BaseRole& x) { o.OnCastHit("physical", &o, &x, 0); }},
        {"kill1", [](BaseRole& o, BaseRole& x) { o.OnKill1(&x, &o, 0); }},
        {"kill2", [](BaseRole& o, BaseRole& x) { o.OnKill2(&o, &x, 0); }},
        {"kill3", [](BaseRole& o, BaseRole& x) { o.OnKill2(&o, &x, 0); }},
        {"dead", [](BaseRole& o, BaseRole& x) { o.OnSkillDead(&x, 0); }},
        {"rebirth", [](BaseRole& o, BaseRole&) { o.OnRebirth(&o, nullptr, 0); }},
        {"hp1", [](BaseRole& o, BaseRole& x) { o.OnHp1(&o, &x, 0); }},
        {"hp2", [](BaseRole& o, BaseRole& x) { o.OnHp2(&o, &x, 0); }},
        {"jineng1", [](BaseRole& o, BaseRole& x) { o.OnJineng1(&o, &x, 0); }},
        {"jineng2", [](BaseRole& o, BaseRole& x) { o.OnJineng2(&x, &o, 0); }},
        {"jineng3", [](BaseRole& o, BaseRole& x) { o.OnJineng3(&o, &x, 0); }},
        {"jineng4", [](BaseRole& o, BaseRole& x) { o.OnJineng4(&x, &o, 0); }},
    };
    auto other = Owner({}, Camp::hero);
    for (const Case& c : cases) {
        // The second card is a control. It must stay quiet for each hook except OnRound1, where
        // both slots hold "on_round1" and both fire.
        auto r = Owner({std::string("on_") + c.word, "on_round1"});
        c.hook(*r, *other);
        EXPECT_TRUE(Fired(*r->SkillControl->Skills[0])) << c.word;
        EXPECT_EQ(Fired(*r->SkillControl->Skills[1]), std::string(c.word) == "round1") << c.word;
    }
}

// One OnKill2 call serves both words. A victim named z51, z52 or z53 fires "on_kill2" alone, while
// m_x fires both cards.
TEST_F(Triggers, KillThreeSkipsTheThreeSummonedKindsAndKillTwoDoesNot) {
    auto killer = Owner({}, Camp::hero);
    for (const char* name : {"z51", "z52", "z53", "m_x"}) {
        auto dead = Owner({});
        // The rename has to come before the next Owner call, which writes a record of its own;
        // back() would then no longer be the victim's.
        records.back().name = name;
        auto r = Owner({"on_kill2", "on_kill3"});
        r->OnKill2(dead.get(), killer.get(), 0);
        EXPECT_TRUE(Fired(*r->SkillControl->Skills[0])) << name;
        EXPECT_EQ(Fired(*r->SkillControl->Skills[1]), std::string(name) == "m_x") << name;
    }
}

// At a base chance of 0.5, ten points of luck are worth 0.05. Luck 20 against a foe's 10 gives
// 0.55, and 20 with nothing to subtract gives 0.6. The ally's luck of 90 does not count, so an
// ally target gives the same result as no target.
TEST_F(Triggers, ChanceWeighsTheOwnersLuckAgainstAnEnemyTarget) {
    auto owner = At(1, Camp::enemy, {{"Health", 10}, {"Lucky", 20}});
    auto foe = At(5, Camp::hero, {{"Health", 10}, {"Lucky", 10}});
    auto ally = At(2, Camp::enemy, {{"Health", 10}, {"Lucky", 90}});
    EXPECT_FLOAT_EQ(owner->GetChufaGailv(foe.get(), 0.5f), 0.55f);
    EXPECT_FLOAT_EQ(owner->GetChufaGailv(ally.get(), 0.5f), 0.6f);
    EXPECT_FLOAT_EQ(owner->GetChufaGailv(nullptr, 0.5f), 0.6f);
}

TEST_F(Triggers, GateRefusesSealedClosedCoolingUnluckyAndUnpaidCards) {
    auto other = Owner({}, Camp::hero);
    struct Case {
        const char* what;
        std::function<void(BaseRole&, BaseSkill&)> setup;
        const char* log;
    };
    // Each setup breaks exactly one condition on an otherwise ready card. The cooling case has an
    // empty log text, which means that no message is looked for.
    const std::vector<Case> cases = {
        {"sealed", [](BaseRole& r, BaseSkill&) { r.BuffControl->AddBuff("seal", nullptr, nullptr); }, "封印..."},
        {"closed", [](BaseRole&, BaseSkill& c) { c.IsOpen = false; }, "技能没有打开."},
        {"cooling", [](BaseRole&, BaseSkill& c) { c.SetCanCast(false); }, ""},
        {"unlucky", [](BaseRole&, BaseSkill& c) { const_cast<SkillData*>(c.SkillData)->Chufa_gailv = 0; },
         "不够幸运,无法释放."},
    };
    for (const Case& c : cases) {
        auto r = Owner({"on_round1"});
        auto card = r->SkillControl->Skills[0];
        c.setup(*r, *card);
        // Capturing starts after the setup, so the text searched is what the hook itself wrote.
        engine::LogCapture log;
        r->OnRound1(nullptr, nullptr, 0);
        EXPECT_FALSE(Fired(*card)) << c.what;
        if (*c.log) {
            EXPECT_NE(log.Text().find(c.log), std::string::npos) << c.what;
        }
        // The unlucky case writes through the card's pointer into its row, not into the card, so
        // the chance goes back to 1 before another owner can be built from that row.
        const_cast<SkillData*>(card->SkillData)->Chufa_gailv = 1;
    }
    // The refusal for lack of mana must also take nothing: the owner still has all of its 10 mana
    // afterwards.
    auto poor = Owner({"costly"});
    engine::LogCapture log;
    poor->OnRound1(nullptr, nullptr, 0);
    EXPECT_FALSE(Fired(*poor->SkillControl->Skills[0]));
    EXPECT_FLOAT_EQ(poor->GetCurMp(), 10);
    EXPECT_NE(log.Text().find("所需消耗不足,无法释放"), std::string::npos);
}

// The start hook passes over the castable flag that stops a cooling card in OnRound1, both for
// cards in hand and for skills worn on equipment. A seal still blocks both kinds.
TEST_F(Triggers, StartFiresOnCoolingCardsAndEquipmentSkillsAfterTheHand) {
    auto& piece = Piece({}, {}, {"on_start"});
    auto foe = Owner({}, Camp::hero);
    auto r = Owner({"on_start"}, Camp::enemy, {&piece});
    ASSERT_FALSE(r->RoleEquip->Equips.empty());
    auto hand = r->SkillControl->Skills[0];
    std::shared_ptr<BaseSkill> worn;
    // Equipment slots may be null or carry no skills, so the loop looks for one that has a skill,
    // and the assertion below guards the later dereferences.
    for (auto& e : r->RoleEquip->Equips)
        if (e && !e->CurSkills.empty()) worn = e->CurSkills[0];
    ASSERT_TRUE(worn);
    hand->SetCanCast(false);
    worn->SetCanCast(false);
    r->OnStart(nullptr, nullptr, 0);
    EXPECT_TRUE(Fired(*hand));
    EXPECT_TRUE(Fired(*worn));

    auto sealed = Owner({"on_start"}, Camp::enemy, {&piece});
    sealed->BuffControl->AddBuff("seal", nullptr, nullptr);
    // Owner readies only the cards in hand. The worn skills need the same here, or a leftover
    // timer would count as fired.
    for (auto& e : sealed->RoleEquip->Equips)
        for (auto& s : e->CurSkills) Ready(*s);
    sealed->OnStart(nullptr, nullptr, 0);
    EXPECT_FALSE(Fired(*sealed->SkillControl->Skills[0]));
    for (auto& e : sealed->RoleEquip->Equips)
        for (auto& s : e->CurSkills) EXPECT_FALSE(Fired(*s));
}

TEST_F(Triggers, ATriggeredCastThatTriggersAgainStopsAtTheNestingLimit) {
    // Every hit it deals fires the card again; its cooldown is 0, so only the
    // shared nesting limit ends the chain.
    SkillData& again = Card("again", "damage2");
    again.Cd = 0;
    again.Xiaoguo1.Damage = "d1";
    // Health far above anything the chain can take keeps the foe alive, so that its death cannot
    // be what ends the casting.
    auto foe = At(5, Camp::hero, {{"Health", 100000}});
    auto r = Owner({"again"});
    engine::LogCapture log;
    r->OnCastDamage("pure", foe.get(), r.get(), 1);
    // A d1 hit is worth 1 point, so the health lost stands for the number of nested hits: more
    // than one, and no more than the limit.
    const float lost = foe->GetMaxHp() - foe->GetCurHp();
    EXPECT_GT(lost, 1);
    EXPECT_LE(lost, CastDepth::kLimit);
    // The counter is shared, so it must be back at 0 once the chain unwinds; otherwise the next
    // cast would start part of the way to the limit.
    EXPECT_EQ(CastDepth::Current(), 0);
    EXPECT_NE(log.Text().find("嵌套施法超过"), std::string::npos);
}
