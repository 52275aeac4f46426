/*
 * Checks how SceneMgr opens, hides, restores and clears screens, mostly by comparing the list of
 * canvas children after each call. That list follows sibling order and marks hidden screens, so
 * one string shows what survived, what was hidden and what was added last. Small templates replace
 * the large screens, and a test map counts its set-ups. Handles held across a switch tell whether
 * the very same object lived on, since they turn false once it is destroyed. Toasts follow rules
 * of their own: clearing the canvas spares them, and a running automatic fight suppresses them.
 */
#include <gtest/gtest.h>

#include "core/state/Battle.h"
#include "core/state/SceneGameData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/MainScene.h"
#include "screens/PropertyDesUI.h"
#include "tests/screens/HubScene.h"

using engine::GameObject;

namespace {

// Stands in for the map: its set-up rebuilds the node row, which forgets the
// slot of the node being played.
class TestMap : public MainScene {
public:
    // Static, because a new map is a new object. One more set-up on the same object means the map
    // was shown again; on another object it means the map was replaced.
    static inline int inits = 0;
    void OnInit() override {
        ++inits;
        curSceneId = 0;
    }
};
// Registration lets the template below name this class as a component type.
ENGINE_REGISTER_COMPONENT(TestMap);

class Hub : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        // The counter outlives a test, so it starts from 0 here.
        TestMap::inits = 0;
        Template("main scene", R"({"rect": "stretch", "components": [{"type": "TestMap"}]})");
        Template("Battle scene", R"({"rect": "stretch", "components": [{"type": "FightScene"}]})");
        Template("card des", R"({"rect": "stretch", "children": [{"name": "close"}]})");
        Template("plain", R"({"rect": "stretch"})");
    }
    GameObject* Toast(const std::string& text = "金币不足") {
        // Gives nullptr when the hub skipped the toast. An older toast would be found just as
        // well, so a test that expects none has to remove the earlier ones first.
        SceneMgr::MessageBox3Ui(text);
        return OnCanvas("Message3");
    }
};

}  // namespace

TEST_F(Hub, CreateUiByNameStretchesOverTheCanvasAndAMissingTemplateGivesNothing) {
    GameObject* ui = SceneMgr::CreateUiByName("plain");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->parent(), Canvas());
    EXPECT_EQ(ui->name, "plain");
    EXPECT_EQ(ui->rectTransform()->sizeDelta, engine::Vector2(0, 0));
    EXPECT_EQ(ui->transform()->localScale(), engine::Vector3(1, 1, 1));

    GameObject* child = SceneMgr::CreateUiToFather(ui, "plain");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), ui);

    // The capture has to exist before the failing call, or the message would be missed.
    engine::LogCapture log;
    EXPECT_EQ(SceneMgr::CreateUiByName("no such screen"), nullptr);
    EXPECT_TRUE(log.Contains("no such screen"));
    // The nested copy hangs below the first screen and is not listed, and the failed call left no
    // empty object behind.
    EXPECT_EQ(CanvasChildren(), "plain");
}

TEST_F(Hub, ToastIsSkippedOnlyWhileAFightScreenExistsWithAutoFightOn) {
    struct Case {
        bool fight, autoFight, destroyFight, shown;
    } cases[] = {
        {false, true, false, true},
        {true, false, false, true},
        {true, true, false, false},
        {true, true, true, true},  // the handle outlives the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fight " << c.fight << " auto " << c.autoFight << " destroyed "
                                        << c.destroyFight);
        SceneMgr::ClearScene();
        Frames(1);
        // ClearScene spares toasts, so the one from the case before is removed by hand. Otherwise
        // the third case would find it and take it for a new one.
        for (GameObject* t = OnCanvas("Message3"); t; t = OnCanvas("Message3")) engine::Destroy(t);
        FightScene::AutoFight = c.autoFight;
        GameObject* fight = nullptr;
        if (c.fight) {
            fight = SceneMgr::CreateUiByName("Battle scene");
            ASSERT_TRUE(FightScene::Exists());
        }
        // No frame runs after this, so the fight has to stop counting as soon as it is destroyed.
        if (c.destroyFight) engine::Destroy(fight);
        GameObject* toast = Toast("背包已满");
        EXPECT_EQ(toast != nullptr, c.shown);
        if (toast) {
            std::string text;
            EXPECT_EQ(toast->FindChild("center/Text")->GetComponent<engine::Text>()->text, "背包已满");
        }
    }
}

TEST_F(Hub, ToastRisesFadesAndRemovesItselfAndClearingTheCanvasSparesIt) {
    GameObject* toast = Toast();
    ASSERT_NE(toast, nullptr);
    // The toast removes itself later, when the plain pointer could no longer be tested.
    engine::Handle<GameObject> held(toast);
    SceneMgr::CreateUiByName("plain");
    float startY = toast->FindChild("center")->transform()->localPosition().y;

    Seconds(0.5f);
    ASSERT_TRUE(held);
    EXPECT_GT(toast->FindChild("center")->transform()->localPosition().y, startY);
    SceneMgr::ClearScene();
    EXPECT_TRUE(held);
    EXPECT_EQ(CanvasChildren(), "Message3");

    // Together with the half second above this makes 1.5 seconds, and the toast is still there. A
    // further 0.2 makes 1.7 and it is gone, so its life ends between the two.
    Seconds(1.0f);
    EXPECT_TRUE(held);
    Seconds(0.2f);
    EXPECT_FALSE(held);
    EXPECT_EQ(CanvasChildren(), "");
}

TEST_F(Hub, AToastHiddenByAFightDoesNotSurviveTheTitle) {
    SceneMgr::MainScene(false);
    engine::Handle<GameObject> toast = Toast();
    // The fight hides everything on the canvas, the toast included, but does not destroy it.
    SceneMgr::FightScene(SceneGameData{}, false, false, false, false);
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->activeSelf());
    // A lost fight goes back to the title through the settlement screen.
    Template("start scene", R"({"rect": "stretch"})");
    SceneMgr::LoginScene();
    // A visible toast outlives a switch to the title, but a hidden one must not, or it would stay
    // on the canvas unseen.
    EXPECT_FALSE(toast);
    EXPECT_EQ(CanvasChildren(), "start scene");
}

TEST_F(Hub, ClearSceneDestroysSkillObjectsAndForgetsTheDetailPopup) {
    // The board is created without a parent, so it is not on the canvas, and clearing has to find
    // the effect by its tag. The untagged sibling shows that the board's other children are left
    // alone.
    GameObject* board = GameObject::Create("Battle ");
    GameObject* effect = GameObject::Create("effect", board);
    effect->tag = "skill";
    GameObject* other = GameObject::Create("other", board);
    SceneMgr::SingleDes("card des", true, nullptr);
    ASSERT_TRUE(SceneMgr::SingleDesUi);

    SceneMgr::ClearScene();
    EXPECT_FALSE(engine::IsAlive(effect));
    EXPECT_TRUE(engine::IsAlive(other));
    EXPECT_FALSE(SceneMgr::SingleDesUi);
    EXPECT_EQ(CanvasChildren(), "");
}

TEST_F(Hub, OneDetailPopupAtATime) {
    int inits = 0;
    auto init = [&](GameObject* ui) {
        ++inits;
        // Remembered before its set-up runs.
        EXPECT_EQ(SceneMgr::SingleDesUi.get(), ui);
    };
    GameObject* first = SceneMgr::SingleDes("card des", true, init);
    ASSERT_NE(first, nullptr);
    // While one popup is open the second request is refused: nothing is created and its set-up is
    // not called, so the count stays at 1.
    EXPECT_EQ(SceneMgr::SingleDes("card des", true, init), nullptr);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(CanvasChildren(), "card des");

    // Closing with the other arguments ignored, then the next one opens.
    EXPECT_EQ(SceneMgr::SingleDes("anything", false, init), nullptr);
    EXPECT_FALSE(engine::IsAlive(first));
    EXPECT_FALSE(SceneMgr::SingleDesUi);
    SceneMgr::SingleDes("card des", false, nullptr);  // nothing open: nothing happens
    GameObject* second = SceneMgr::SingleDes("card des", true, init);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(inits, 2);

    // A popup destroyed some other way no longer blocks the next one.
    engine::Destroy(second);
    EXPECT_NE(SceneMgr::SingleDes("card des", true, init), nullptr);

    // A missing template opens nothing and remembers nothing.
    SceneMgr::SingleDes("", false, nullptr);
    // The popup from the step before was closed first, so this nullptr comes from the missing
    // template and not from the rule of one at a time.
    EXPECT_EQ(SceneMgr::SingleDes("no such popup", true, init), nullptr);
    EXPECT_FALSE(SceneMgr::SingleDesUi);
    // The three set-ups belong to the first popup, the second, and the one opened after the direct
    // destruction. The missing template added none.
    EXPECT_EQ(inits, 3);
}

TEST_F(Hub, AFightHidesTheMapAndTheReturnShowsTheSameMapWithItsNodeSlot) {
    SceneMgr::MainScene(false);
    ASSERT_NE(MainScene::GetMe(), nullptr);
    engine::Handle<MainScene> map = MainScene::GetMe();
    EXPECT_EQ(TestMap::inits, 1);
    // The set-up of the test map writes 0 here, so finding 2 after the return proves that the hub
    // puts the slot back after the set-up has run.
    map->curSceneId = 2;
    SceneMgr::MessageBox2Ui("状态恢复", nullptr);
    Toast();

    SceneGameData node;
    node.type = "common_1";
    SceneMgr::FightScene(node, false, false, false, false);
    // Hidden screens keep their place in the order, and the fight is added behind them.
    EXPECT_EQ(CanvasChildren(), "main scene (hidden), message2 scene (hidden), Message3 (hidden), Battle scene");
    ASSERT_TRUE(FightScene::Exists());
    engine::Handle<FightScene> fight = FightScene::GetMe();
    SceneMgr::SingleDes("card des", true, nullptr);  // a card looked at during the fight

    // True asks for the hidden map: the fight and the popup opened over it go, and the other
    // screens show again in their old order.
    SceneMgr::MainScene(true);
    EXPECT_FALSE(fight);
    EXPECT_FALSE(SceneMgr::SingleDesUi);
    EXPECT_EQ(CanvasChildren(), "main scene, message2 scene, Message3");
    ASSERT_TRUE(map);
    EXPECT_EQ(MainScene::GetMe(), map.get());
    // The second set-up ran on the same object, as the handle above confirms.
    EXPECT_EQ(TestMap::inits, 2);
    EXPECT_EQ(map->curSceneId, 2);

    // A new map replaces the old one and starts with slot 0.
    SceneMgr::MainScene(false);
    EXPECT_FALSE(map);
    ASSERT_NE(MainScene::GetMe(), nullptr);
    EXPECT_EQ(MainScene::GetMe()->curSceneId, 0);
    // The message box went with the old map. The toast was kept, so it now stands before the new
    // map.
    EXPECT_EQ(CanvasChildren(), "Message3, main scene");
}

TEST_F(Hub, AChallengeWithoutItsStoredHeroReturnsToTheHiddenScreens) {
    SceneMgr::CreateUiByName("plain");  // the hall of fame
    Battle opponent;
    opponent.name = "对手";
    // No stored hero 0: the fight screen goes again at once.
    SceneMgr::BattleScene(0, opponent);
    // The screen is listed without the hidden mark, so leaving the failed challenge also made it
    // visible again.
    EXPECT_EQ(CanvasChildren(), "plain");
    EXPECT_FALSE(FightScene::Exists());
}

TEST_F(Hub, TopLevelSwitchesClearTheCanvasButKeepTheToast) {
    Template("start scene", R"({"rect": "stretch"})");
    Template("choose scene", R"({"rect": "stretch"})");
    Template("game maker", R"({"rect": "stretch"})");
    struct Case {
        void (*open)();
        const char* shown;
    } cases[] = {
        {SceneMgr::LoginScene, "Message3, start scene"},
        {SceneMgr::ChoiceScene, "Message3, choose scene"},
        {SceneMgr::MakerScene, "Message3, game maker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        SceneMgr::ClearScene();
        // Toasts left by the case before would otherwise add extra entries to the expected list.
        for (GameObject* t = OnCanvas("Message3"); t; t = OnCanvas("Message3")) engine::Destroy(t);
        Toast();
        SceneMgr::CreateUiByName("plain");
        // A popup is open before each switch, so every case also checks that the hub forgets it.
        SceneMgr::SingleDes("card des", true, nullptr);
        c.open();
        EXPECT_EQ(CanvasChildren(), c.shown);
        EXPECT_FALSE(SceneMgr::SingleDesUi);
    }
}

TEST_F(Hub, HelpPagesCloseThemselvesAndExplainEveryStat) {
    struct Case {
        void (*open)();
        const char* name;
    } cases[] = {{SceneMgr::QuestionUi, "question scene"},
                 {SceneMgr::PropertyDesUi, "quality scene"},
                 {SceneMgr::KeyWordUi, "key scene"}};
    // Through the hub, and as --open shows a page on its own: the page's own
    // close button closes it either way.
    for (const Case& c : cases) {
        for (bool throughHub : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (throughHub ? " through the hub" : " with --open"));
            if (throughHub) c.open();
            else ASSERT_NE(engine::App::OpenTemplate(c.name), nullptr);
            GameObject* page = OnCanvas(c.name);
            ASSERT_NE(page, nullptr);
            // Exactly one, whether the page was opened by the hub or straight from its template. A
            // second copy would mean that both had added it.
            EXPECT_EQ(page->GetComponents<PropertyDesUI>().size(), 1u);
            auto* close = page->FindChild("center/close")->GetComponent<engine::Button>();
            ASSERT_NE(close, nullptr);
            close->Press();
            // Checked without running a frame: the page counts as dead right after the press.
            EXPECT_FALSE(page->IsAlive());
        }
    }

    // The stats help names every stat with the label the tooltips use.
    SceneMgr::PropertyDesUi();
    // The leading line break puts one before the first text as well. A label is searched for with
    // a break in front and a colon behind, so "暴击率" is not taken as found inside "魔法暴击率".
    std::string all = "\n";
    for (auto* t : OnCanvas("quality scene")->GetComponentsInChildren<engine::Text>(true)) all += t->text + "\n";
    for (const char* label : {"力量", "敏捷", "智力", "幸运", "生命值", "魔法值", "攻击", "护甲值", "速度", "护盾",
                              "闪避率", "暴击率", "暴击倍率", "魔法暴击率", "魔法暴击倍率", "物理抗性", "魔法抗性",
                              "伤害减免", "吸血", "生命恢复", "魔法恢复"})
        EXPECT_NE(all.find(std::string("\n") + label + "："), std::string::npos) << label;
}

TEST_F(Hub, WaitBoxIsHandedToItsCaller) {
    GameObject* wait = SceneMgr::MessageBox4Ui("视频加载中...");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->FindChild("center/Text")->GetComponent<engine::Text>()->text, "视频加载中...");
    // Far longer than a toast lives, which shows that the box does not time out. The caller has to
    // destroy it through the returned pointer.
    Seconds(5);
    EXPECT_TRUE(wait->IsAlive());
    engine::Destroy(wait);
    Frames(1);
    EXPECT_EQ(CanvasChildren(), "");
}
