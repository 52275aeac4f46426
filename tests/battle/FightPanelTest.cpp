// The fight screen's combatant views and information panels, on the real
// templates: bars, the gauge dial, the mirrored panel bars, the card icon
// strips, transformed pictures and the hand's card widgets.
#include <gtest/gtest.h>

#include "battle/FightScene.h"
#include "battle/FightSkillUI.h"
#include "battle/RoleUI.h"
#include "combat/BaseSkill.h"
#include "combat/BuffControl.h"
#include "combat/Player.h"
#include "combat/SkillControl.h"
#include "core/startup/GameMgr.h"
#include "engine/ui/Text.h"
#include "engine/PointerEvent.h"
#include "engine/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/screens/NodeScreens.h"

namespace {

// Starts a real node fight: the player with two cards against two slimes at enemy positions 1 and
// 2. The configuration rows, the hand and the board must be in place before the fight scene is
// opened, because the fight is built from them. Afterwards roster and fight are paused, so values
// change only when a test changes them, while frames still move the views.
class FightPanel : public NodeScreens {
protected:
    void SetUp() override {
        NodeScreens::SetUp();
        // The board the views stand on: a slot and a marker per position.
        board_ = engine::GameObject::Create("Battle ");
        for (const char* group : {"Hero group", "Enemy group"}) {
            engine::GameObject* g = engine::GameObject::Create(group, board_);
            for (int pos = 1; pos <= 6; ++pos) {
                engine::GameObject::Create(std::to_string(pos), g)->transform()->SetLocalPosition({pos * 1.0f, 0, 0});
                engine::GameObject::Create("shadow" + std::to_string(pos), g);
            }
        }
        RoleData mob;
        mob.Name = "slime";
        mob.Pic = "mon_slime";
        mob.Pic1 = "mon_slime";
        mob.Level = 1;
        mob.Scale = 1.5f;
        mob.Ai_type = "ai";
        mob.att_type = "none";
        mob.Quality["Health"] = 100;
        // Speed 25 fills the gauge of 100 in 4 seconds, so 2 seconds give the half-turned dial
        // that the dial test expects.
        mob.Quality["Speed"] = 25;
        JsonDataMgr::RoleConfig.hero_config.push_back(mob);
        MonsterGroupData group;
        group.Name = "g_slime";
        group.Enemy.Set("1", "slime");
        group.Enemy.Set("2", "slime");
        JsonDataMgr::SceneConfig.monstergroup_config.push_back(group);
        BuffData sheep;
        sheep.Number = "sheep";
        sheep.Type = "bianyang";
        sheep.Level = 1;
        // Two seconds, so the single 2.5 second update in the polymorph test runs past its end.
        sheep.Time = 2;
        sheep.Texiao = sheep.Texiao2 = "none";
        sheep.String.Set("1", "boss_dragon");
        JsonDataMgr::SkillConfig.buff_config.push_back(sheep);
        SkillData& sweep = Skill("z_1", "横扫");  // hits every enemy
        // The target is completed before the card goes into the hand; the hover test relies on it
        // covering both slimes.
        sweep.Target.Target_type = sweep.Target.Target_moren = "enemy";
        sweep.Target.Target_scope = "all";
        G().BackpackData->curSkills[0] = sweep;
        // Index 1 is passed over, so the hand has a gap and tests that walk it must expect null
        // entries.
        G().BackpackData->curSkills[2] = Skill("z_2", "雷霆一击");
        SceneGameData node;
        node.type = node.scene = "g_slime";
        SceneMgr::FightScene(node, false, false, false, false);
        Frames(1);
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests may
        // use `fight` and `roster` without checking them.
        ASSERT_TRUE(FightScene::Exists());
        fight = FightScene::GetMe();
        roster = RoleMgr::GetMe();
        roster->_isPause = true;  // the tests move the fight by hand
        fight->_isPause = true;
    }
    void TearDown() override {
        engine::Destroy(board_);
        NodeScreens::TearDown();
    }

    std::shared_ptr<BaseRole> Mob(int pos) { return roster->GetRoleByPosAndCamp(pos, Camp::enemy); }
    static float ScaleX(const engine::SpriteRenderer* r) { return r->gameObject()->transform()->localScale().x; }
    // Reads the node above the health bar, because the bars are shown and hidden together through
    // their parent.
    static bool BarsShown(const RoleUI& ui) { return ui.hpBar->gameObject()->parent()->activeSelf(); }
    engine::GameObject* EnemyPanel(const std::string& path) { return fight->enemyInfo->FindChild(path); }
    // A missing node or text component reads as "(none)", which keeps it apart from a text that is
    // present but empty, as the shield number is at zero.
    std::string EnemyText(const std::string& path) {
        engine::GameObject* o = EnemyPanel(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    float EnemyScaleX(const std::string& path) { return EnemyPanel(path)->transform()->localScale().x; }

    engine::GameObject* board_ = nullptr;
    FightScene* fight = nullptr;
    RoleMgr* roster = nullptr;
};

}  // namespace

// The distance is judged before moving: 0.54 is 0.04 from the target and snaps although 0.01 s
// alone would only reach 0.53, while 0.56 is 0.06 away and just steps to 0.55. The case with dt 0
// shows that snapping needs no elapsed time.
TEST(TrailingBar, MovesOneBarASecondAndSnapsWithinFiveHundredths) {
    struct Case {
        float trail, target, dt, after;
    } cases[] = {
        {1, 0.5f, 0.25f, 0.75f},    // falling after a hit
        {0.5f, 1, 0.25f, 0.75f},    // rising after a heal
        {0.54f, 0.5f, 0.01f, 0.5f}, // within 0.05: snaps
        {0.46f, 0.5f, 0.01f, 0.5f},
        {0.56f, 0.5f, 0.01f, 0.55f},
        {0.52f, 0.5f, 0, 0.5f},
        {0.6f, 0.5f, 0.5f, 0.5f},   // a long frame stops at the target
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TrailStep(c.trail, c.target, c.dt), c.after) << c.trail << " -> " << c.target;
}

// The gauge is full at 100 and a full turn is 360 degrees, hence 3.6 per point: 2 s at speed 25
// make 50 points and 180 degrees. Speed 0 leaves the dial at 0.
TEST(GaugeDial, AngleIsSpeedTimesGaugeTimeTimesThreePointSix) {
    struct Case {
        float time, speed, angle;
    } cases[] = {{2, 25, 180}, {4, 25, 360}, {0, 25, 0}, {3, 0, 0}, {1, 10, 36}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DialAngle(c.time, c.speed), c.angle) << c.time << " " << c.speed;
}

TEST_F(FightPanel, NoBarsAtFullHealthAndATrailingBarAfterAHit) {
    auto mob = Mob(1);
    ASSERT_NE(mob, nullptr);
    RoleUI* ui = RoleUI::Of(*mob);
    ASSERT_NE(ui, nullptr);
    ASSERT_FLOAT_EQ(mob->GetMaxHp(), 100);
    Frames(2);
    EXPECT_FALSE(BarsShown(*ui)) << "full health, no shield";
    mob->SetCurHp(50);
    EXPECT_FLOAT_EQ(ScaleX(ui->hpBar.get()), 0.5f) << "the bar jumps";
    // At 1/60 s a frame, 15 frames take the trail from 1 to 0.75 and 12 more to 0.55. One frame
    // later it is at 0.5333, within 0.05 of the target, so the next one snaps to 0.5. The bars
    // stay up after that because health is still below its maximum.
    struct Step {
        int frames;
        float trail;
        bool shown;
    } steps[] = {{15, 0.75f, true}, {12, 0.55f, true}, {1, 0.5333f, true}, {1, 0.5f, true}};
    for (const auto& s : steps) {
        Frames(s.frames);
        EXPECT_NEAR(ui->HpTrail(), s.trail, 1e-3f);
        EXPECT_NEAR(ScaleX(ui->hpTrail.get()), s.trail, 1e-3f);
        EXPECT_EQ(BarsShown(*ui), s.shown);
    }
    mob->SetCurHp(100);
    Frames(15);
    EXPECT_NEAR(ui->HpTrail(), 0.75f, 1e-3f) << "it rises as fast";
    // Thirty frames cover the missing half bar; the snap near the end lands on exactly 1, which
    // allows the exact comparison.
    Frames(15);
    EXPECT_FLOAT_EQ(ui->HpTrail(), 1);
    EXPECT_FALSE(BarsShown(*ui)) << "healed to full: the bars go";
}

TEST_F(FightPanel, ShieldStretchesTheBarsAndTheEnemyPanelMirrorsThem) {
    auto mob = Mob(1);
    fight->ShowEnemyInfo(1);
    RoleUI* ui = RoleUI::Of(*mob);
    mob->SetCurHp(50);
    mob->SetCurSheild(50);
    // The shares are taken of maximum health plus shield, 100 + 50 = 150. The health bar gets
    // 50/150, and the shield bar covers health and shield together, 100/150. The panel shows the
    // same shares multiplied by its own bar scale of 0.1.
    EXPECT_FLOAT_EQ(ScaleX(ui->hpBar.get()), 50.0f / 150);
    EXPECT_FLOAT_EQ(ScaleX(ui->sheildBar.get()), 100.0f / 150);
    EXPECT_FLOAT_EQ(EnemyScaleX("bloodbar/blood"), 50.0f / 150 * 0.1f);
    EXPECT_FLOAT_EQ(EnemyScaleX("bloodbar/bloodarmor"), 100.0f / 150 * 0.1f);
    EXPECT_EQ(EnemyText("bloodbar/blood_num/hp"), "50");
    EXPECT_EQ(EnemyText("bloodbar/blood_num/maxhp"), "100");
    EXPECT_EQ(EnemyText("bloodbar/blood_num/shield"), "50");
    EXPECT_TRUE(EnemyPanel("bloodbar/blood_num/Text (1)")->activeSelf());
    // One second is enough for a trail to cross a whole bar, so both have settled whatever their
    // starting point.
    Frames(60);
    EXPECT_FLOAT_EQ(ui->SheildTrail(), 100.0f / 150) << "the shield's trailing bar follows too";
    EXPECT_FLOAT_EQ(EnemyScaleX("bloodbar/blood 2"), 50.0f / 150 * 0.1f);
    EXPECT_FLOAT_EQ(EnemyScaleX("bloodbar/bloodarmor 2"), 100.0f / 150 * 0.1f);
    mob->SetCurSheild(0);
    EXPECT_EQ(EnemyText("bloodbar/blood_num/shield"), "");
    EXPECT_FALSE(EnemyPanel("bloodbar/blood_num/Text (1)")->activeSelf()) << "no shield: no marker";
    // Mana shows in the panel only, at (f x 0.07, 0.07, 0.07).
    mob->SetCurMp(0);
    EXPECT_FLOAT_EQ(EnemyScaleX("bloodbar/mana"), 0);
    EXPECT_EQ(EnemyText("bloodbar/mana_num/mp"), "0");
    // The other enemy is not shown: its bars leave the panel alone.
    Mob(2)->SetCurHp(10);
    EXPECT_EQ(EnemyText("bloodbar/blood_num/hp"), "50");
}

TEST_F(FightPanel, TheDialTurnsWithSpeedAndGaugeTime) {
    auto mob = Mob(1);
    RoleUI* ui = RoleUI::Of(*mob);
    mob->View()->SetGaugeTime(2);
    EXPECT_FLOAT_EQ(ui->Angle(), 180) << "speed 25 after 2 s";
    EXPECT_FLOAT_EQ(ui->dial->disc, 0.5f);
}

// SetBody applies the size only when the picture is found. The slime's 1.5 therefore reaches the
// root of its view, while the unknown picture leaves the second view at 1 although 1.5 was passed.
TEST_F(FightPanel, TheViewTakesTheCombatantsSizeOnlyWithItsPicture) {
    RoleUI* ui = RoleUI::Of(*Mob(1));
    EXPECT_FLOAT_EQ(ui->transform()->localScale().x, 1.5f) << "the whole view, bars and anchor included";
    engine::GameObject* bare = engine::Instantiate("Profabs/Role", board_);
    RoleUI* other = bare->GetComponent<RoleUI>();
    other->SetBody("no_such_picture", 1.5f, 1);
    EXPECT_FLOAT_EQ(other->transform()->localScale().x, 1);
}

// The buff's picture replaces the body sprite while it lasts, and its expiry must restore the
// earlier one. The buff control is updated directly because the paused roster does not advance it.
TEST_F(FightPanel, APolymorphShowsItsPictureAndTheOldOneComesBack) {
    auto mob = Mob(1);
    RoleUI* ui = RoleUI::Of(*mob);
    EXPECT_EQ(ui->body->sprite, "Image/mon_slime");
    mob->BuffControl->AddBuff("sheep", mob, nullptr);
    EXPECT_EQ(ui->body->sprite, "Image/boss_dragon");
    mob->BuffControl->Update_1f(2.5f);
    EXPECT_EQ(ui->body->sprite, "Image/mon_slime");
}

TEST_F(FightPanel, EachPanelsStripHoldsOneIconPerCardOfItsCombatant) {
    fight->ShowHeroInfo(5);
    engine::GameObject* strip = fight->heroInfo->FindChild("touxiang/skill");
    ASSERT_NE(strip, nullptr);
    Frames(1);
    // The expected count is the two filled slots, written as the hand's seven slots less five
    // empty ones; a different hand length or number of cards in SetUp breaks this sum.
    EXPECT_EQ(strip->Children().size(), roster->Player->SkillControl->Skills.size() - 5) << "two cards of seven slots";
    fight->ShowEnemyInfo(1);
    Frames(1);
    EXPECT_EQ(fight->enemyInfo->FindChild("touxiang/skill")->Children().size(), 0u) << "a monster without cards";
}

// A card refers to its widget through a shared handle that can outlive the widget. Rebuilding the
// hand must leave the card with the new handle, so the old widget's departure may not clear it;
// when the current widget goes, the card's handle must become null.
TEST_F(FightPanel, EveryHandCardKnowsItsWidgetUntilTheWidgetGoes) {
    const auto& hand = roster->Player->SkillControl->Skills;
    std::vector<std::shared_ptr<BaseSkill>> cards;
    for (const auto& s : hand)
        if (s) cards.push_back(s);
    ASSERT_EQ(cards.size(), 2u);
    for (const auto& c : cards) {
        ASSERT_NE(c->CardUi, nullptr);
        EXPECT_TRUE(c->CardUi->Alive());
    }
    // A copy of the handle, so the old widget can still be asked after the card has switched to
    // its new one.
    const auto first = cards[0]->CardUi;
    fight->UpdateCurSkills();
    Frames(1);
    EXPECT_FALSE(first->Alive()) << "the old widget went";
    ASSERT_NE(cards[0]->CardUi, nullptr);
    EXPECT_TRUE(cards[0]->CardUi->Alive()) << "the new widget took its place";
    for (engine::GameObject* slot : fight->skillpack->Children())
        for (engine::GameObject* child : slot->Children()) engine::Destroy(child);
    // The handles are checked a frame after the widgets are destroyed, once their removal has been
    // carried through.
    Frames(1);
    for (const auto& c : cards) EXPECT_EQ(c->CardUi, nullptr);
}

// The first slot holds the card aimed at all enemies, so entering it must mark both slimes, not
// just a default target. Leaving must clear both kinds of marker.
TEST_F(FightPanel, HoveringACardMarksWhomItWouldHit) {
    engine::GameObject* slot = fight->skillpack->FindChild("skill bg1");
    ASSERT_FALSE(slot->Children().empty());
    auto* card = slot->Children()[0]->GetComponent<FightSkillUI>();
    ASSERT_NE(card, nullptr);
    engine::PointerEventData e;
    card->OnPointerEnter(e);
    for (int pos : {1, 2}) EXPECT_TRUE(RoleUI::Of(*Mob(pos))->choose2->activeSelf()) << pos;
    card->OnPointerExit(e);
    for (int pos : {1, 2}) {
        EXPECT_FALSE(RoleUI::Of(*Mob(pos))->choose2->activeSelf()) << pos;
        EXPECT_FALSE(RoleUI::Of(*Mob(pos))->choose->activeSelf()) << pos;
    }
}

// SetUp left the roster paused, so a pause that is still set proves no turn was played. OnAttack
// is then called on the player directly, past the gate, and lifts the pause.
TEST_F(FightPanel, EndTurnAndAutoFightWaitForThePlayersTurn) {
    // No start-up component here: the input gate reads as closed.
    if (GameMgr* game = GameMgr::GetMe()) game->canEnter = false;
    fight->OnEndTurn();
    EXPECT_TRUE(roster->_isPause) << "the end-turn button does nothing outside the turn";
    fight->OnAutoFight();
    EXPECT_TRUE(FightScene::AutoFight);
    EXPECT_TRUE(roster->_isPause) << "auto fight turned on outside the turn plays no turn";
    // AutoFight is static and outlives this scene object; toggling it back also keeps it from
    // carrying over into later tests.
    fight->OnAutoFight();
    EXPECT_FALSE(FightScene::AutoFight);
    roster->Player->OnAttack();
    EXPECT_FALSE(roster->_isPause) << "the end of a turn itself runs the fight on";
}

// GetBuzhuo chooses its source at the moment of the call: flipping isBattle changes the answer for
// the same combatant, with neither stored value touched.
TEST_F(FightPanel, AChallengeReadsTheCombatantsOwnCapture) {
    auto hero = roster->Player;
    G().CurGameRoundData->buzhuo = "run_capture";
    hero->buzhuo = "own_capture";
    EXPECT_EQ(hero->GetBuzhuo(), "run_capture") << "a node fight reads the run";
    fight->isBattle = true;
    EXPECT_EQ(hero->GetBuzhuo(), "own_capture") << "a challenge reads the challenger's own";
}
