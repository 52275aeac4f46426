/*
 * Checks how attacks and casts turn into hits: falloff over several targets, repeats, the order of
 * weapon slots, charge, forced targets, buff immunity and the limit on nested casts. Most tests
 * swap a combatant's StateControl for a recorder, start an attack and read the queued requests
 * instead of waiting for HP to change. The fixture gives the attack cards the same pure 100
 * damage, so differences in the recorded amounts come from scope and falloff. Watch has to be
 * called before the attack, or its requests go to the former control.
 */
#include "RulesFixture.h"
#include "combat/CastDepth.h"

// Keeps every animation request of one combatant.
struct RecordingStates : IStateControl {
    std::vector<RoleStateData> requests;
    // Keeps the request with its hit list and, as Update does nothing, never plays it. The hits
    // therefore do not land through this control, and the list stays as the attack built it.
    void AddStateList(RoleStateData r) override { requests.push_back(std::move(r)); }
    void Update(float) override {}
    // Gives the planned damage of request i in hit order. at() throws when there is no such
    // request, so tests check the count first where several are read.
    std::vector<float> Amounts(size_t i = 0) const {
        std::vector<float> out;
        for (const auto& h : *requests.at(i).DamageList) out.push_back(h->Damage);
        return out;
    }
    std::vector<std::string> Animations() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.Animation);
        return out;
    }
};

// Shares the cards, buffs and helpers of the action tests; each test builds its own combatants on
// top of them.
class Actions : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        DamageRow("p100", "pure", 100);
        // The animation carries the name of the mode, so a recorded request tells which weapon
        // struck.
        for (const char* name : {"bare", "left", "right", "body", "ring", "ring2"}) {
            SkillData& m = CardRow(std::string("mode_") + name);
            m.Xiaoguo1.Damage = "p100";
            m.Xiaoguo1.Animator = name;
        }
        // all4 and chain4 have the same damage and the same factor of 0.5; they differ in scope,
        // which decides whether the factor is applied once or again at each further target.
        SkillData& all = CardRow("all4");
        all.Xiaoguo1.Damage = "p100";
        all.Target.Target_scope = "all";
        all.Target.Damage_per = 0.5f;
        SkillData& chain = CardRow("chain4");
        chain.Xiaoguo1.Damage = "p100";
        chain.Target.Target_scope = "chain";
        chain.Target.Number = 4;
        chain.Target.Damage_per = 0.5f;
        SkillData& thrice = CardRow("thrice");
        thrice.Xiaoguo1.Damage = "p100";
        thrice.Xiaoguo1.Time = 3;
        // Spreads three buffs over two effects, each of its own type, so a test can tell which of
        // them a target accepted.
        SkillData& bossy = CardRow("bossy");
        bossy.Target.Special_target = "boss";
        bossy.Xiaoguo1.buff1 = "slow";
        bossy.Xiaoguo1.buff2 = "weak";
        bossy.Xiaoguo2.buff1 = "mark";
        Buff("slow", "speeddown1", 1, 9, {{"1", 0.1f}});
        Buff("weak", "attdown1", 1, 9, {{"1", 0.1f}});
        Buff("mark", "attdown2", 1, 9, {{"1", 0.1f}});
        Buff("immune", "momian", 1, 9);
        Buff("taunt", "chaofeng", 1, 9);
        Buff("duel", "juedou1", 1, 9, {{"1", 0}});
        Buff("charge", "fanbei", 1, 99, {{"1", 1}});
        Special("up", "weaponup");
        Skill("k_up", "up");
    }
    // The name must belong to a registered card, as the pointer found is dereferenced at once.
    const SkillData& Mode(const std::string& n) { return *JsonDataMgr::GetSkillDataByName(n); }
    // Replaces the combatant's control and returns the same recorder, so the test sees requests as
    // they are queued.
    std::shared_ptr<RecordingStates> Watch(BaseRole& r) {
        auto s = std::make_shared<RecordingStates>();
        r.StateControl = s;
        return s;
    }
    // An empty mode leaves the piece without one, which gives a slot that is filled but has
    // nothing to strike with.
    EquipProperty& Weapon(const std::string& mode, EquipType type = EquipType::onehand) {
        EquipProperty& p = Piece({});
        p.type = type;
        if (!mode.empty()) p.mode = Mode("mode_" + mode);
        return p;
    }
};

TEST_F(Actions, FalloffByScopeForAttacksAndCasts) {
    auto hero = At<Hero>(5, Camp::hero, {{"Health", 100000}});
    std::vector<std::shared_ptr<Enemy>> foes;
    for (int p = 1; p <= 4; ++p) foes.push_back(At(p, Camp::enemy, {{"Health", 1000}}));
    auto states = Watch(*hero);
    // The first target takes 100 and each other one 100 * 0.5 = 50. With chain4 the factor builds
    // up: 100, 50, 25, 12.5.
    hero->OnAttackEx(&Mode("all4"), foes[0], 0, false);
    hero->OnAttackEx(&Mode("chain4"), foes[0], 0, false);
    // The same card gives other numbers as a cast: here the factor builds up along the targets
    // even for the scope "all", so the attack and the cast must not be merged without keeping this
    // difference.
    hero->OnAttacking_skill(nullptr, Mode("all4"), foes[0], 0, 0, 0, false);
    ASSERT_EQ(states->requests.size(), 3u);
    EXPECT_EQ(states->Amounts(0), (std::vector<float>{100, 50, 50, 50}));
    EXPECT_EQ(states->Amounts(1), (std::vector<float>{100, 50, 25, 12.5f}));
    EXPECT_EQ(states->Amounts(2), (std::vector<float>{100, 50, 25, 12.5f}));
}

TEST_F(Actions, RepeatsQueueOneAttackStateEachWithFreshTargets) {
    At<Hero>(5, Camp::hero, {{"Health", 100000}});
    auto a = At(6, Camp::enemy, {{"Health", 1000}});
    auto states = Watch(*a);
    // With no target handed in, the attack has to find one itself. Time is 3, so each call with
    // this card queues three requests, and the count goes 3, 6 and then 7 after the single strike.
    a->OnAttackEx(&Mode("thrice"), nullptr, 0, false);
    EXPECT_EQ(states->requests.size(), 3u);
    a->OnAttacking_skill(nullptr, Mode("thrice"), nullptr, 0, 0, 0, false);
    EXPECT_EQ(states->requests.size(), 6u);
    a->OnAttackEx(&Mode("mode_bare"), nullptr, 0, false);
    EXPECT_EQ(states->requests.size(), 7u);
}

TEST_F(Actions, WeaponSlotsStrikeInOrderAndBareHandsOnlyWithoutWeapons) {
    // Slots 0 and 1 strike in that order, slots 2 and 3 join only with weaponup, and slot 4 never
    // does. Bare hands strike when no slot that may strike is filled; a filled one without a mode
    // still counts, so that row expects no strike at all.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> worn;  // slot, mode ("" = no mode)
        bool weaponup;
        std::vector<std::string> strikes;
    } cases[] = {
        {"two weapons", {{0, "left"}, {1, "right"}}, false, {"left", "right"}},
        {"right hand alone", {{1, "right"}}, false, {"right"}},
        {"clothes alone", {{2, "body"}}, false, {"bare"}},
        {"clothes with weaponup", {{2, "body"}}, true, {"body"}},
        {"weaponup adds slot 3", {{0, "left"}, {3, "ring"}}, true, {"left", "ring"}},
        {"slot 4 never strikes", {{4, "ring2"}}, true, {"bare"}},
        {"a filled slot without mode keeps the bare hands still", {{2, ""}}, true, {}},
    };
    for (const auto& c : cases) {
        // Five places, where null means nothing worn. The vector index is the slot number.
        EquipList worn(5, nullptr);
        for (const auto& [slot, mode] : c.worn) worn[static_cast<size_t>(slot)] = &Weapon(mode);
        RoleProperty& rec = Record({{"Health", 100}}, c.weaponup ? std::vector<std::string>{"k_up"}
                                                                  : std::vector<std::string>{});
        rec.mode = Mode("mode_bare");
        At<Hero>(5, Camp::hero, {{"Health", 100000}});
        auto r = Make(rec, Camp::enemy, worn);
        r->CurHp = 100;
        auto states = Watch(*r);
        r->RoleEquip->OnAttack(nullptr, false);
        EXPECT_EQ(states->Animations(), c.strikes) << c.name;
    }
}

TEST_F(Actions, AChargeHoldsTheAttacksUntilTheTurnStartArmsIt) {
    At<Hero>(5, Camp::hero, {{"Health", 100000}});
    RoleProperty& rec = Record({{"Health", 100}});
    rec.mode = Mode("mode_bare");
    auto r = Make(rec, Camp::enemy);
    r->CurHp = 100;
    auto states = Watch(*r);
    r->BuffControl->AddBuff("charge", r, nullptr);
    // Puts the charge into its waiting state, in which OnAttack must queue nothing and must not
    // use the buff up.
    r->BuffControl->GetXuli()->IsXuli = false;
    r->RoleEquip->OnAttack(nullptr, false);
    EXPECT_TRUE(states->requests.empty());
    // The qualified call runs the base version even if the class overrides Action, so nothing an
    // override might do gets into the count of requests.
    r->BaseRole::Action();
    r->RoleEquip->OnAttack(nullptr, false);
    EXPECT_EQ(states->requests.size(), 1u);
    EXPECT_EQ(r->BuffControl->GetXuli(), nullptr) << "spent by the strike";
}

TEST_F(Actions, DuelOverridesTauntAndADeadSourceNoLongerSteers) {
    auto h = At<Hero>(5, Camp::hero, {{"Health", 100000}});
    auto a = At(4, Camp::enemy, {{"Health", 1000}});
    auto b = At(6, Camp::enemy, {{"Health", 1000}});
    auto states = Watch(*h);
    h->BuffControl->AddBuff("taunt", a, nullptr);
    // Both buffs name a target, a through the taunt and b through the duel, and the duel must win
    // even though both are held.
    h->BuffControl->AddBuff("duel", b, nullptr);
    h->OnAttackEx(&Mode("mode_bare"), nullptr, 0, false);
    EXPECT_EQ((*states->requests[0].DamageList)[0]->Target.lock(), b);
    // The death is staged by hand: the flag is set and b is taken out of both sets, with its buff
    // still on the hero. The next attack must then go to a.
    b->IsDead = true;
    sets.Enemys.Remove(b->RoleIndex);
    sets.Roles.Remove(b->RoleIndex);
    h->OnAttackEx(&Mode("mode_bare"), a, 0, false);
    EXPECT_EQ((*states->requests[1].DamageList)[0]->Target.lock(), a);
}

TEST_F(Actions, BuffImmuneTargetsTakeNoBuffsAndBossesOnlyTheSecondBuff) {
    auto h = At<Hero>(5, Camp::hero, {{"Health", 100000}});
    auto plain = At(4, Camp::enemy, {{"Health", 100}});
    // The boss needs its own record because its type is what the buff rule looks at.
    RoleProperty& bossRec = Record({{"Health", 100}});
    bossRec.type = "boss";
    auto boss = Make(bossRec, Camp::enemy);
    auto immune = At(6, Camp::enemy, {{"Health", 100}});
    immune->BuffControl->AddBuff("immune", immune, nullptr);
    // The casts bring the three pointers to one type, which the braced list needs.
    for (auto& t : {std::static_pointer_cast<BaseRole>(plain), std::static_pointer_cast<BaseRole>(boss),
                    std::static_pointer_cast<BaseRole>(immune)})
        t->OnBuff(h, Mode("bossy"));
    EXPECT_TRUE(plain->BuffControl->FindList("speeddown1") && plain->BuffControl->FindList("attdown1"));
    // FindList gives null for a type not held. The boss refuses the buffs of the first effect and
    // takes the one of the second, while the plain enemy takes both buffs of the first.
    EXPECT_EQ(boss->BuffControl->FindList("speeddown1"), nullptr);
    EXPECT_NE(boss->BuffControl->FindList("attdown2"), nullptr);
    EXPECT_EQ(immune->BuffControl->FindList("speeddown1"), nullptr);
}

TEST_F(Actions, NestingBeyondTheLimitIsRefused) {
    // A CastDepth counts for as long as it lives, so the vector keeps the levels open while the
    // next ones are made.
    std::vector<std::unique_ptr<CastDepth>> levels;
    for (int i = 0; i < CastDepth::kLimit; ++i) {
        levels.push_back(std::make_unique<CastDepth>());
        EXPECT_TRUE(levels.back()->Ok());
    }
    CastDepth beyond;
    EXPECT_FALSE(beyond.Ok());
}

TEST_F(Actions, ARefusedNestingRefusesEveryFurtherLevelUntilTheOutermostReturns) {
    {
        std::vector<std::unique_ptr<CastDepth>> levels;
        for (int i = 0; i < CastDepth::kLimit; ++i) levels.push_back(std::make_unique<CastDepth>());
        { CastDepth beyond; }
        // Leaves one level fewer than the limit, so by count alone the sibling would fit. It must
        // still be refused, because an earlier refusal holds until the outermost level is gone.
        levels.pop_back();
        CastDepth sibling;
        EXPECT_FALSE(sibling.Ok()) << "the chain unwinds";
    }
    // The block above has closed all its levels, which must clear the refusal as well as the
    // count.
    CastDepth fresh;
    EXPECT_TRUE(fresh.Ok()) << "a new outermost step starts over";
}
