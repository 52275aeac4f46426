// The fight's reward chain: the card and equipment choosers, the settlement
// with its level bar, and the card-unlock chooser.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/FightScene.h"
#include "engine/ui/Text.h"
#include "screens/ChooseCardUI.h"
#include "screens/ChooseCardUnlockUI.h"
#include "screens/ChooseWeaponUI.h"
#include "screens/ExpUI.h"
#include "screens/SliderUI.h"
#include "tests/screens/ScreenRows.h"

using engine::GameObject;

namespace {

// The usual path through these tests: SetUp builds a fresh run, Enemy adds role rows, Fight puts a
// fight on the canvas, and then a settlement or chooser is opened on top of it. The role rows have
// to exist before the settlement opens, because the group holds enemy names and the pay comes from
// the rows.
class Settlement : public ScreenRows {
protected:
    // The base SetUp and Profile run first because GameData is dereferenced right after them. The
    // emplace calls give the run default-built records, so a test that needs gold, experience or
    // another hero level sets it afterwards.
    void SetUp() override {
        ScreenRows::SetUp();
        Profile();
        auto& g = *FileMgr::GameData;
        g.CurGameRoundData.emplace();
        g.HeroData.emplace();
        g.HeroData->level = 1;
        g.BackpackData.emplace();
        g.SceneData.emplace();
        // Levels 1 to 6 take 100 experience each, which makes the fractions easy to follow: 50
        // experience is half a bar. A level above 6 has no row, and one test relies on that.
        for (int level = 1; level <= 6; ++level) JsonDataMgr::RoleConfig.lv_config.push_back(LvData{level, 100});
        SceneMgr::ConnectRunViews();  // the bags' toasts
    }
    // Appends a role row without looking for an older one of the same name. A win pays the base
    // plus the addition times the row's level: gold 6 with 0.5 at level 5 gives 6 + 0.5 x 5 = 8.5,
    // and experience follows the same formula.
    static void Enemy(const std::string& name, const std::string& type, int level, float gold, float goldAdd,
                      float exp, float expAdd) {
        RoleData r;
        r.Name = name;
        r.Type = type;
        r.Level = level;
        r.Price_win = gold;
        r.Price_add = goldAdd;
        r.Exp = exp;
        r.Exp_add = expAdd;
        JsonDataMgr::RoleConfig.hero_config.push_back(r);
    }
    // A fight screen against the group, as the hub leaves it when a fight ends.
    FightScene* Fight(const std::vector<std::string>& enemies, float cardPer = 0, float weaponPer = 0) {
        // The scene below receives the address of this row, not a copy, so the row must stay in
        // place for as long as the scene is in use.
        MonsterGroupData& group = JsonDataMgr::SceneConfig.monstergroup_config.emplace_back();
        group.Name = "g_test";
        group.Card_per = cardPer;
        group.Weapon_per = weaponPer;
        // Positions are string keys counted from 1. A name such as "none" takes up a position like
        // the others.
        int pos = 1;
        for (const std::string& e : enemies) group.Enemy.Set(std::to_string(pos++), e);
        GameObject* obj = GameObject::CreateUI("Battle scene", Canvas());
        FightScene* fight = obj->AddComponent<FightScene>();
        // The fields are filled by hand because the scene is added as a bare component here.
        // ExpPer is 1 on the fight, so a scaled result can come only from the node handed to the
        // settlement.
        fight->MonsterGroupData = &group;
        fight->SceneGameData.scene = group.Name;
        fight->SceneGameData.ExpPer = 1;
        return fight;
    }
    // The factor multiplies the hero's experience; the default of 1 leaves the sums of the role
    // rows unchanged.
    static SceneGameData Node(float expPer = 1) {
        SceneGameData node;
        node.ExpPer = expPer;
        return node;
    }
    static std::string TextAt(const std::string& path) {
        GameObject* o = OnCanvas(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->PlainText() : "<none>";
    }
    // Asks for activeInHierarchy, so a widget under a hidden parent counts as hidden too. A
    // missing object also gives false, which means that EXPECT_FALSE on a mistyped path would
    // pass.
    static bool Shown(const std::string& path) {
        GameObject* o = OnCanvas(path);
        return o && o->activeInHierarchy();
    }
    static CurGameRoundData& Round() { return *FileMgr::GameData->CurGameRoundData; }
    static BackpackData& Bag() { return *FileMgr::GameData->BackpackData; }
    // The settlement is fetched through GetMe because ExpUi hands nothing back here. Tests that go
    // on to use the pointer check it for null first.
    static ExpUI* OpenSettlement(bool isWin, const SceneGameData& node, bool isLogin) {
        SceneMgr::ExpUi(isWin, node, isLogin);
        return ExpUI::GetMe();
    }
    // Number and name are the same text, so a piece can be recognised in the bag by its number
    // alone.
    static EquipProperty Piece(const std::string& number) {
        EquipProperty p;
        p.number = number;
        p.name = number;
        return p;
    }
    // Reads the text of one toast. Where several are on the canvas under the same name, a test has
    // to walk the children itself.
    static std::string Toast() { return TextAt(std::string(SceneMgr::kToastName) + "/center/Text"); }
};

TEST_F(Settlement, AWinPaysGoldAndExperienceOfEachEnemyRowAndCountsTheKills) {
    // Configured levels count, not the level the enemies fought at.
    Enemy("m_slime", "common", 5, 6, 0.5f, 10, 2);
    // The elite row pays 10 + 1 x 2 = 12 gold at level 2, and its experience stays at 20 because
    // the addition is 0.
    Enemy("m_chief", "elite", 2, 10, 1, 20, 0);
    // Two counters are present beforehand and two are absent. The present ones grow by the three
    // kills, 4 to 7 and 0 to 3, while k_2 and k_4 must not be created by the count.
    FileMgr::GameData->AchieveData->achieve.Set("k_1", 4);
    FileMgr::GameData->AchieveData->achieve.Set("k_3", 0);
    // Of five places three count. "none" and "m_ghost" have no role row here, so they add neither
    // gold nor experience nor a kill, and they must not stop the enemies after them from being
    // paid.
    FightScene* fight = Fight({"m_slime", "none", "m_slime", "m_ghost", "m_chief"});
    // This extra is added once for the fight, not once per enemy; added for three enemies it would
    // bring 7.2.
    fight->goldEx = 2.4f;

    ASSERT_NE(OpenSettlement(true, Node(), false), nullptr);

    // (6 + 2.5) x 2 + 12 + 2.4 = 31.4 gold; (10 + 10) x 2 + 20 = 60 experience.
    EXPECT_FLOAT_EQ(Round().Gold, 31.4f);
    EXPECT_EQ(TextAt("exp/jiesuan/price/Text"), "31");
    EXPECT_FLOAT_EQ(Round().Exp, 60);
    EXPECT_EQ(Round().common, 2);
    EXPECT_EQ(Round().elite, 1);
    EXPECT_EQ(Round().boss, 0);
    const auto& achieve = FileMgr::GameData->AchieveData->achieve;
    EXPECT_EQ(*achieve.Get("k_1"), 7);
    EXPECT_EQ(*achieve.Get("k_3"), 3);
    EXPECT_FALSE(achieve.contains("k_2"));
    EXPECT_FALSE(achieve.contains("k_4"));
    EXPECT_TRUE(Shown("exp/center/win"));
    EXPECT_FALSE(Shown("exp/center/lose"));
}

TEST_F(Settlement, TheGoldPanelCutsTheFractionWhileTheRunKeepsIt) {
    Enemy("m_gold", "common", 0, 37.9f, 0, 0, 0);
    Fight({"m_gold"});
    // Starting from 10 separates the two numbers: the panel shows what this fight paid, 37.9 cut
    // to 37, while the run's gold becomes 10 + 37.9 = 47.9.
    Round().Gold = 10;
    OpenSettlement(true, Node(), false);
    EXPECT_EQ(TextAt("exp/jiesuan/price/Text"), "37");
    EXPECT_FLOAT_EQ(Round().Gold, 47.9f);
}

TEST_F(Settlement, TheNodesExperienceFactorScalesTheHerosExperience) {
    Enemy("m_slime", "common", 0, 0, 0, 40, 0);
    Fight({"m_slime"});
    // 40 experience times 0.5 gives 20. The fight's own factor is still 1, so this also shows
    // which of the two nodes is used.
    OpenSettlement(true, Node(0.5f), false);
    EXPECT_FLOAT_EQ(Round().Exp, 20);
}

// The settlement has one flag for a fight that was not won, so a loss and a flight take the same
// path. The isLogin flag then decides where OnContinue leads.
TEST_F(Settlement, LossAndFlightPayNothingAndLeadToTheTitleOrTheMap) {
    struct Case {
        bool isLogin;
        bool toTitle;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // The second pass adds a row with the same name and values, so it makes no difference
        // which of the two is found.
        Enemy("m_slime", "common", 1, 10, 0, 10, 0);
        Fight({"m_slime"});
        ExpUI* settlement = OpenSettlement(false, Node(), c.isLogin);
        ASSERT_NE(settlement, nullptr);
        EXPECT_FALSE(Shown("exp/jiesuan"));
        EXPECT_TRUE(Shown("exp/center/lose"));
        EXPECT_FALSE(Shown("exp/center/win"));
        EXPECT_FLOAT_EQ(Round().Gold, 0);
        EXPECT_FLOAT_EQ(Round().Exp, 0);
        EXPECT_EQ(Round().common, 0);
        settlement->OnContinue();
        // The closing screen leaves the canvas at the end of a frame, so the check that "exp" is
        // gone needs this frame first.
        Frames(1);
        EXPECT_EQ(OnCanvas("start scene") != nullptr, c.toTitle) << CanvasChildren();
        EXPECT_EQ(OnCanvas("exp"), nullptr);
        // Clears the fight and the start scene so that the second pass begins on an empty canvas;
        // the frame lets the removal finish.
        SceneMgr::ClearScene();
        Frames(1);
    }
}

TEST_F(Settlement, ASecondRequestOpensNoSecondSettlement) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    Fight({"m_slime"});
    OpenSettlement(true, Node(), false);
    // One request contradicts the open settlement and one repeats it. The gold must stay at 10, as
    // a second payment would make it 20.
    SceneMgr::ExpUi(false, Node(), false);
    SceneMgr::ExpUi(true, Node(), false);
    EXPECT_EQ(CanvasChildren(), "Battle scene, exp");
    EXPECT_FLOAT_EQ(Round().Gold, 10);
}

TEST_F(Settlement, OutsideAFightTheSettlementFillsNothing) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    // The screen is created directly with no fight on the canvas. UpdateUi then has no enemies to
    // settle, pays nothing and does not register the screen as the current settlement.
    GameObject* ui = SceneMgr::CreateUiByName("exp");
    ASSERT_NE(ui, nullptr);
    ui->GetComponent<ExpUI>()->UpdateUi(true, Node(), false);
    EXPECT_FALSE(ExpUI::Exists());
    EXPECT_FLOAT_EQ(Round().Gold, 0);
}

TEST_F(Settlement, TheLevelBarFillsOnceForEachLevelGainedAndStopsAtTheNewFraction) {
    Enemy("m_big", "boss", 0, 0, 0, 200, 0);
    // The experience starts halfway through level 3. With 200 more, 250 covers the 100 of level 3
    // and the 100 of level 4 and leaves 50 for level 5.
    FileMgr::GameData->HeroData->level = 3;
    Round().Exp = 50;
    Fight({"m_big"});
    OpenSettlement(true, Node(), false);
    // 50 + 200: level 3 full, level 4 full, half of level 5.
    ASSERT_EQ(FileMgr::GameData->HeroData->level, 5);
    // The hero's data is already at level 5 here, while the bar still begins at level 3. The bar
    // replays a gain that has been booked, so leaving the screen early cannot lose a level.
    SliderUI* bar = engine::GameObject::Find("Canvas/exp/center/Slider")->GetComponent<SliderUI>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TextAt("exp/center/Slider/cur"), "lv.3");
    EXPECT_EQ(TextAt("exp/center/Slider/next"), "lv.6");
    // _per1 is the fraction at which the bar starts in level 3, _per2 the one at which it stops in
    // level 5. Both happen to be 50 of 100.
    EXPECT_FLOAT_EQ(bar->_per1, 0.5f);
    EXPECT_FLOAT_EQ(bar->_per2, 0.5f);

    // The frame counts leave slack. At a hundredth of the bar per frame, 60 frames end a little
    // inside level 4, another 100 a little inside level 5, and the last 60 run past the stopping
    // point.
    Frames(60);  // half a level to the end of level 3
    EXPECT_EQ(TextAt("exp/center/Slider/cur"), "lv.4");
    Frames(100);  // one full level
    EXPECT_EQ(TextAt("exp/center/Slider/cur"), "lv.5");
    EXPECT_FALSE(bar->isPause);
    Frames(60);
    EXPECT_TRUE(bar->isPause);
    EXPECT_EQ(TextAt("exp/center/Slider/next"), "lv.6");
    // The tolerance leaves room for about one step of 0.01 past the exact stop.
    EXPECT_NEAR(bar->_timer, 0.5f, 0.011f);
}

TEST_F(Settlement, ALevelWithoutARowShowsAFullBar) {
    Enemy("m_slime", "common", 0, 0, 0, 10, 0);
    FileMgr::GameData->HeroData->level = 9;  // the rows end at 6
    // Without a row there is no amount to divide the 30 experience by, so both fractions are 1 and
    // the bar has no distance to run.
    Round().Exp = 30;
    Fight({"m_slime"});
    OpenSettlement(true, Node(), false);
    SliderUI* bar = engine::GameObject::Find("Canvas/exp/center/Slider")->GetComponent<SliderUI>();
    EXPECT_FLOAT_EQ(bar->_per1, 1);
    EXPECT_FLOAT_EQ(bar->_per2, 1);
    Frames(2);
    EXPECT_TRUE(bar->isPause);
}

TEST_F(Settlement, WithoutRewardChancesAWinGoesStraightToTheSettlement) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    FightScene* fight = Fight({"m_slime"}, 0, 0);
    // Both chances are 0, so the chain passes both choosers and opens the settlement within this
    // one call, with no frame in between.
    fight->OnCardUI();
    EXPECT_EQ(CanvasChildren(), "Battle scene, exp");
}

TEST_F(Settlement, TheCardChooserTakesOneChosenCardAndGoesOnToTheEquipmentDraw) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    Fight({"m_slime"}, 1, 0);
    Skill("z_1", "火球");
    Skill("z_2", "冰箭");
    SceneMgr::ChooseCardUi("g_test");
    ChooseCardUI* chooser = ChooseCardUI::GetMe();
    ASSERT_NE(chooser, nullptr);
    // Two known cards are handed in so that the test does not depend on a draw. The faces follow
    // the order of the list.
    chooser->InitCards({*JsonDataMgr::GetSkillDataByName("z_1"), *JsonDataMgr::GetSkillDataByName("z_2")});
    std::vector<GameObject*> faces = chooser->panel->Children();
    ASSERT_EQ(faces.size(), 2u);

    chooser->Click_OK();  // nothing chosen: the chooser stays
    EXPECT_NE(OnCanvas("card choose"), nullptr);
    EXPECT_EQ(OnCanvas("exp"), nullptr);

    // One card at most is chosen: the click on the second face takes the Texiao mark from the
    // first.
    chooser->ChooseCard(faces[0]);
    chooser->ChooseCard(faces[1]);
    EXPECT_FALSE(faces[0]->FindChild("Texiao")->activeSelf());
    EXPECT_TRUE(faces[1]->FindChild("Texiao")->activeSelf());
    chooser->ChooseCard(faces[1]);  // the chosen card again clears the choice
    EXPECT_FALSE(faces[1]->FindChild("Texiao")->activeSelf());
    EXPECT_EQ(chooser->Chosen(), nullptr);

    chooser->ChooseCard(faces[0]);
    chooser->Click_OK();
    // The closed chooser is still on the canvas until the frame ends. The equipment chance is 0,
    // so the settlement follows directly.
    Frames(1);
    ASSERT_TRUE(Bag().cards.contains("z_1"));
    EXPECT_FALSE(Bag().cards.contains("z_2"));
    EXPECT_EQ(CanvasChildren(), "Battle scene, exp");
}

TEST_F(Settlement, AFullCardBagRefusesTheCardAndTheChainGoesOn) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    Fight({"m_slime"}, 1, 0);
    // The bag is keyed by card number, so twelve different numbers are needed to fill its twelve
    // places; a repeated number would replace an entry.
    for (int i = 0; i < 12; ++i) {
        SkillData& s = Skill("z_bag" + std::to_string(i), "旧卡");
        Bag().cards.Set(s.Number, BackCard{s, 1});
    }
    Skill("z_new", "新卡");
    SceneMgr::ChooseCardUi("g_test");
    ChooseCardUI* chooser = ChooseCardUI::GetMe();
    chooser->InitCards({*JsonDataMgr::GetSkillDataByName("z_new")});
    chooser->ChooseCard(chooser->panel->Children().front());
    chooser->Click_OK();
    Frames(1);
    EXPECT_FALSE(Bag().cards.contains("z_new"));
    EXPECT_EQ(Toast(), "技能包已满");
    EXPECT_NE(OnCanvas("exp"), nullptr);
}

TEST_F(Settlement, EveryOfferedPieceStartsChosenAndOkTakesThemInTheOrderChosen) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    Fight({"m_slime"}, 0, 1);
    SceneMgr::ChooseWeaponUi("g_test");
    ChooseWeaponUI* chooser = ChooseWeaponUI::GetMe();
    ASSERT_NE(chooser, nullptr);
    for (GameObject* icon : chooser->panel->Children()) engine::Destroy(icon);  // the group's own roll
    // Offered pieces start chosen, so the rolled ones must leave the list as well or OK would take
    // them too. The frame then removes their icons, which would otherwise be counted among the
    // three.
    chooser->selectEquips.clear();
    Frames(1);
    chooser->InitCards({Piece("w_a"), Piece("w_b"), Piece("w_c")});
    std::vector<GameObject*> icons = chooser->panel->Children();
    ASSERT_EQ(icons.size(), 3u);
    for (GameObject* icon : icons) EXPECT_TRUE(icon->FindChild("Texiao")->activeSelf());
    EXPECT_EQ(chooser->selectEquips.size(), 3u);

    // The list goes from a, b, c to b, c and then to b, c, a. The bag below must show that order
    // and not the order of the icons.
    chooser->ChooseCard(icons[0]);  // out, and back in at the end
    EXPECT_FALSE(icons[0]->FindChild("Texiao")->activeSelf());
    chooser->ChooseCard(icons[0]);
    chooser->Click_OK();
    Frames(1);
    ASSERT_EQ(Bag().equips.size(), 3u);
    EXPECT_EQ(Bag().equips[0].number, "w_b");
    EXPECT_EQ(Bag().equips[1].number, "w_c");
    EXPECT_EQ(Bag().equips[2].number, "w_a");
    EXPECT_EQ(CanvasChildren(), "Battle scene, exp");
}

TEST_F(Settlement, NothingChosenTakesNothingAndTheSettlementStillOpens) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    Fight({"m_slime"}, 0, 1);
    SceneMgr::ChooseWeaponUi("g_test");
    ChooseWeaponUI* chooser = ChooseWeaponUI::GetMe();
    // A click on a chosen piece takes it out, so this clears the group's own roll without removing
    // its icons.
    for (GameObject* icon : chooser->panel->Children()) chooser->ChooseCard(icon);
    chooser->InitCards({Piece("w_a")});
    // The icons of the roll are still in the panel, so the new piece is found at the back.
    chooser->ChooseCard(chooser->panel->Children().back());
    chooser->Click_OK();
    Frames(1);
    EXPECT_TRUE(Bag().equips.empty());
    EXPECT_EQ(CanvasChildren(), "Battle scene, exp");
}

TEST_F(Settlement, WithFifteenPiecesTheFirstChosenFitsAndTheOthersAreRefused) {
    Enemy("m_slime", "common", 1, 10, 0, 10, 0);
    Fight({"m_slime"}, 0, 1);
    // Fifteen pieces leave one of the sixteen places free.
    for (int i = 0; i < 15; ++i) Bag().equips.push_back(Piece("w_old" + std::to_string(i)));
    SceneMgr::ChooseWeaponUi("g_test");
    ChooseWeaponUI* chooser = ChooseWeaponUI::GetMe();
    for (GameObject* icon : chooser->panel->Children()) chooser->ChooseCard(icon);
    chooser->InitCards({Piece("w_a"), Piece("w_b"), Piece("w_c")});
    chooser->Click_OK();
    Frames(1);
    ASSERT_EQ(Bag().equips.size(), 16u);
    EXPECT_EQ(Bag().equips.back().number, "w_a");
    std::vector<std::string> toasts;
    // There are three toasts under one name. The first comes with w_a, which takes the last place;
    // the other two refuse w_b and w_c.
    for (GameObject* c : Canvas()->Children())
        if (c->name == SceneMgr::kToastName)
            toasts.push_back(c->FindChild("center/Text")->GetComponent<engine::Text>()->PlainText());
    EXPECT_EQ(toasts, (std::vector<std::string>{"背包已满，请及时清理", "装备栏已满", "装备栏已满"}));
}

TEST_F(Settlement, TheUnlockChooserUnlocksTheChosenCardThenRunsItsAction) {
    // Unlocks are stored under the Card value, not under the skill number, so the checks below
    // look for c_1 and c_2.
    Skill("z_1", "火球").Card = "c_1";
    Skill("z_2", "冰箭").Card = "c_2";
    const SkillData a = *JsonDataMgr::GetSkillDataByName("z_1");
    const SkillData b = *JsonDataMgr::GetSkillDataByName("z_2");
    struct Case {
        bool choose;
        bool unlocked;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // The profile outlives a pass, so the unlock of the first case has to go before the second
        // can prove that none is made.
        FileMgr::GameData->PlayerData->Cards.clear();
        int done = 0;
        // The action holds a reference to a counter local to this pass, so it has to run before
        // the pass ends.
        SceneMgr::ChooseCardUnlockUi({a, b}, [&done] { ++done; });
        ChooseCardUnlockUI* chooser = ChooseCardUnlockUI::GetMe();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(TextAt("card choose/center/Image/title/Text"), "解锁卡牌");
        if (c.choose) {
            chooser->Click_OK();  // nothing chosen yet: nothing happens
            EXPECT_EQ(done, 0);
            chooser->ChooseCard(chooser->panel->Children()[1]);
            chooser->Click_OK();
        } else {
            // Declining unlocks nothing but still runs the action, so whatever waits for the
            // chooser goes on in both cases.
            chooser->Click_No();
        }
        chooser->Click_No();  // a second press of a closing chooser does nothing
        Frames(1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(FileMgr::GameData->PlayerData->Cards.contains("c_2"), c.unlocked);
        EXPECT_FALSE(FileMgr::GameData->PlayerData->Cards.contains("c_1"));
        EXPECT_EQ(OnCanvas("card choose"), nullptr);
    }
}

}  // namespace
