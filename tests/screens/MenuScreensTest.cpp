/*
 * Opens the title, achievement, codex, settings and credits screens through SceneMgr and compares
 * the widgets on the canvas with the state in FileMgr and JsonDataMgr. A test first creates a
 * profile, then adds the rows or values its screen reads, and only then opens the screen. Frames
 * are stepped where a screen fills in, moves or disappears over time. The rows and the profile are
 * static state, which the base fixture empties again after a test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/AchieveSceneUI.h"
#include "screens/BookScene.h"
#include "screens/MakerUI.h"
#include "screens/SettingUI.h"
#include "tests/screens/ScreenRows.h"

using engine::GameObject;

namespace {

class MenuScreens : public ScreenRows {
protected:
    static std::string TextOf(const GameObject* root, const std::string& path) {
        GameObject* o = root ? root->FindChild(path) : nullptr;
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->PlainText() : "<none>";
    }
    // n cards "c_i" with skills "s_i"; the even ones unlocked, each tagged
    // with tag 1 when i is a multiple of 3.
    static void Cards(int n) {
        for (int i = 0; i < n; ++i) {
            std::string k = std::to_string(i);
            // The reference points into the skill vector and is used at once, since the next call
            // may move the rows.
            Skill("s_" + k, "卡" + k).Card = "c_" + k;
            CardData c;
            c.Number = "c_" + k;
            c.Skill = "s_" + k;
            c.Tag["1"] = i % 3 == 0;
            // Tag 2 is 0 on all cards, so a filter for it finds nothing.
            c.Tag["2"] = 0;
            JsonDataMgr::SkillConfig.card_config.push_back(c);
            FileMgr::GameData->PlayerData->Cards["c_" + k] = i % 2 == 0;
        }
    }
    // Reads the object's own flag only: an active object under a hidden parent still counts as
    // shown, and a missing one as hidden.
    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(MenuScreens, TitleShowsContinueOnlyWithASavedRun) {
    Profile();
    SceneMgr::LoginScene();
    EXPECT_FALSE(Shown(OnCanvas("start scene/menu/btn1")));
    EXPECT_TRUE(Shown(OnCanvas("start scene/menu/btn2")));
    // A default hero record is enough to stand for a saved run. The title is opened again to pick
    // it up.
    FileMgr::GameData->HeroData.emplace();
    SceneMgr::LoginScene();
    Frames(1);
    EXPECT_TRUE(Shown(OnCanvas("start scene/menu/btn1")));
}

TEST_F(MenuScreens, TitleTellsOnceThatABrokenRunWasDropped) {
    Profile();
    FileMgr::RunBroken = true;
    SceneMgr::LoginScene();
    Frames(1);
    EXPECT_FALSE(Shown(OnCanvas("start scene/menu/btn1")));
    EXPECT_EQ(TextOf(OnCanvas(SceneMgr::kToastName), "center/Text"), "存档损坏，本次冒险无法继续");
    // The flag has to be cleared by the telling, or the toast would come back each time the title
    // opens.
    EXPECT_FALSE(FileMgr::RunBroken);
}

TEST_F(MenuScreens, AchievementRowsShowProgressAndClaimState) {
    Profile();
    // With a target of 5, progress 7 is shown capped as 5/5 and can be claimed once, while
    // progress 3 shows 3/5 and cannot.
    struct Case {
        int progress;
        int claimed;
        const char* num;
        const char* button;
        bool claimable;
    } cases[] = {
        {7, 0, "5/5", "领取奖励", true},
        {7, 1, "5/5", "已领取", false},
        {3, 0, "3/5", "未达成", false},
    };
    JsonDataMgr::SceneConfig.achieve_config.push_back({"k_1", "初出茅庐", "累计击败5个敌人", "kill", 5});
    for (const Case& c : cases) {
        AchieveData& a = *FileMgr::GameData->AchieveData;
        a.achieve["k_1"] = c.progress;
        a.tachieve["k_1"] = c.claimed;
        SceneMgr::AchieveSceneUi();
        GameObject* row = OnCanvas("achieve scene/center/Scroll View/Viewport/Content/achieve");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(row, "name"), "初出茅庐");
        EXPECT_EQ(TextOf(row, "num"), c.num);
        EXPECT_EQ(TextOf(row, "get/Text"), c.button);
        EXPECT_EQ(Shown(row->FindChild("get/texiao")), c.claimable);
        EXPECT_EQ(row->FindChild("get")->GetComponent<engine::Button>()->interactable, c.claimable);
        // No locked card to offer: a claim leaves the reward claimable.
        row->FindChild("get")->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(*a.tachieve.Get("k_1"), c.claimed);
        SceneMgr::ClearScene();
        Frames(1);
    }
}

TEST_F(MenuScreens, CodexPagesWrapAndLockedCardsCarryBothOverlays) {
    Profile();
    Cards(40);
    SceneMgr::BookScene();
    GameObject* book = OnCanvas("tujian scene");
    ASSERT_NE(book, nullptr);
    BookScene* codex = book->GetComponent<BookScene>();
    EXPECT_FALSE(Shown(codex->cards->FindChild("skill1"))) << "hidden until the first frame";
    Frames(1);
    // At 12 slots a page, 40 cards fill three pages and leave 40 - 36 = 4 for the fourth.
    EXPECT_EQ(codex->_maxPage, 4);
    // Going back from page 1 wraps to page 4, where only slots 1 to 4 have a card.
    codex->pre();
    EXPECT_EQ(codex->_curPage, 4);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(Shown(codex->cards->FindChild("skill" + std::to_string(i))), i <= 4) << i;
    codex->next();
    EXPECT_EQ(codex->_curPage, 1);
    auto locked = [&](int slot) {
        GameObject* s = codex->cards->FindChild("skill" + std::to_string(slot));
        return std::pair{Shown(s->FindChild("Button/cd")), Shown(s->FindChild("Button/lock"))};
    };
    EXPECT_EQ(locked(1), std::pair(false, false));  // c_0 unlocked
    EXPECT_EQ(locked(2), std::pair(true, true));    // c_1 locked

    // Toggle 1 keeps the cards whose first tag is 1 (c_0, c_3, ...: 14 of 40).
    engine::Toggle* first = book->FindChild("center/card type/Toggle1")->GetComponent<engine::Toggle>();
    first->SetIsOn(true);
    EXPECT_EQ(codex->_cardsData.size(), 14u);
    // 14 cards need two pages of 12. Slots now count within the filtered list c_0, c_3, c_6, so
    // slot 2 is c_3.
    EXPECT_EQ(codex->_maxPage, 2);
    EXPECT_EQ(locked(2), std::pair(true, true));    // c_3 locked
    EXPECT_EQ(locked(3), std::pair(false, false));  // c_6 unlocked
    EXPECT_FALSE(Shown(codex->tip->gameObject()));
    first->SetIsOn(false);
    EXPECT_EQ(codex->_cardsData.size(), 40u);
}

TEST_F(MenuScreens, CodexFilterWithNoMatchShowsTheNoteAndStaysOnPageOne) {
    Profile();
    Cards(2);
    JsonDataMgr::SkillConfig.card_config[0].Tag["2"] = 0;
    SceneMgr::BookScene();
    Frames(1);
    BookScene* codex = OnCanvas("tujian scene")->GetComponent<BookScene>();
    OnCanvas("tujian scene/center/card type/Toggle2")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(codex->_cardsData.empty());
    EXPECT_TRUE(Shown(codex->tip->gameObject()));
    EXPECT_FALSE(Shown(codex->cards->FindChild("skill1")));
    // An empty list has no last page to wrap to, so neither direction may move the page number off
    // 1.
    codex->pre();
    EXPECT_EQ(codex->_curPage, 1);
    codex->next();
    EXPECT_EQ(codex->_curPage, 1);
}

TEST_F(MenuScreens, SettingsShowAndKeepTheProfileVolumes) {
    Profile();
    // The two volumes differ so that sliders bound to the wrong value would show.
    FileMgr::GameData->PlayerData->audioVolume = 0.8f;
    FileMgr::GameData->PlayerData->musicVolume = 0.5f;
    SceneMgr::SettingUi();
    SettingUI* panel = OnCanvas("setting scene")->GetComponent<SettingUI>();
    EXPECT_FLOAT_EQ(panel->_audio->value(), 0.8f);
    EXPECT_FLOAT_EQ(panel->_music->value(), 0.5f);
    panel->_audio->SetValue(0.25f);
    panel->_music->SetValue(1.0f);
    OnCanvas("setting scene/center/close big")->GetComponent<engine::Button>()->Press();
    EXPECT_FLOAT_EQ(FileMgr::GameData->PlayerData->audioVolume, 0.25f);
    EXPECT_FLOAT_EQ(FileMgr::GameData->PlayerData->musicVolume, 1.0f);
    Frames(1);
    EXPECT_EQ(OnCanvas("setting scene"), nullptr);
}

TEST_F(MenuScreens, CreditsScrollUpAndMarkThemWatchedPast500) {
    Profile();
    SceneMgr::MakerScene();
    MakerUI* credits = OnCanvas("game maker")->GetComponent<MakerUI>();
    ASSERT_NE(credits, nullptr);
    // Two frames take the content from 498 to exactly 500, which is not yet past the limit, so
    // IsLook stays 0. Two more frames add only 1: the scroll stops at 501 with the mark set.
    credits->_content->transform()->SetLocalPosition({0, 498, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(credits->_content->transform()->localPosition().y, 500);
    EXPECT_EQ(FileMgr::GameData->PlayerData->IsLook, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(credits->_content->transform()->localPosition().y, 501);
    EXPECT_EQ(FileMgr::GameData->PlayerData->IsLook, 1);
}

}  // namespace
