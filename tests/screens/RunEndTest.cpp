// The run end on the shipped tables: booking, account experience and its
// bonus, the hall-of-fame entry, the saves, and the card unlocks before the
// title.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/CardChooser.h"
#include "screens/ChooseCardUnlockUI.h"
#include "screens/EndUI.h"
#include "tests/screens/ScreenRows.h"

using engine::GameObject;

namespace {

class RunEnd : public ScreenRows {
protected:
    void SetUp() override {
        ScreenRows::SetUp();
        // The shipped tables have to be loaded before NewRun builds a run from them. If loading
        // fails, the assertion ends the set-up and the test body is not run.
        ASSERT_TRUE(store_.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store_.LastError();
        NewRun();
    }
    // A new profile with a run of 20 common, 5 elite and 3 boss wins at hero level 12.
    static void NewRun() {
        // This is also called in the middle of a test, so heroes stored by an earlier run end are
        // dropped here. The profile is made before the run that goes into it, and the reference is
        // taken only after both.
        FileMgr::Battles.clear();
        FileMgr::NewGameData();
        FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), "h_1");
        auto& g = *FileMgr::GameData;
        g.CurGameRoundData->common = 20;
        g.CurGameRoundData->elite = 5;
        g.CurGameRoundData->boss = 3;
        g.HeroData->level = 12;
        g.SceneData->prayNum = 0;
        // Level 1 with no experience makes AccountTotal start at 0, so whatever it returns later
        // was paid by the run end.
        g.PlayerData->Level = 1;
        g.PlayerData->Exp = 0;
        g.PlayerData->difficulty = 2;
    }
    void TearDown() override {
        // The base class does not empty the stored heroes, so without this line they would reach
        // the next test.
        FileMgr::Battles.clear();
        ScreenRows::TearDown();
    }
    static PlayerData& Player() { return *FileMgr::GameData->PlayerData; }
    // The account experience received in all, from the shipped level rows.
    static float AccountTotal() {
        // Levelling up uses experience, so the rows of the levels already passed are added back.
        // At level 3 with 20 left, the result is 20 plus the Exp of rows 1 and 2.
        float total = Player().Exp;
        for (int level = 1; level < Player().Level; ++level)
            total += static_cast<float>(JsonDataMgr::GetGiftLevelDataByName(level)->Exp);
        return total;
    }
    // What a new start of the game finds in the save files.
    static void Restart() {
        // Memory is emptied before loading, so a value found afterwards must come from the files.
        // References into GameData taken before this call are no longer valid.
        FileMgr::GameData.reset();
        FileMgr::Battles.clear();
        FileMgr::LoadGame();
        FileMgr::LoadBattleData();
        ASSERT_TRUE(FileMgr::GameData.has_value());
    }
    static int UnlockedCards() {
        int n = 0;
        // A card counts only when its mark is exactly 1.
        for (const auto& [card, mark] : Player().Cards) n += mark == 1;
        return n;
    }

    JsonDataMgr store_;
};

TEST_F(RunEnd, TheRunsExperienceCountsKillsAndLevelAndEveryPrayerHalvesIt) {
    EXPECT_FLOAT_EQ(EndUI::RunExp(20, 5, 3, 12, 0), 510);
    // Two prayers halve twice: 510 to 255 to 127.5. The last case shows that a level 1 hero
    // without kills still earns 10.
    EXPECT_FLOAT_EQ(EndUI::RunExp(20, 5, 3, 12, 2), 127.5f);
    EXPECT_FLOAT_EQ(EndUI::RunExp(0, 0, 0, 1, 0), 10);
}

TEST_F(RunEnd, OpeningBooksTheRunStoresTheHeroAndEndsTheSavedRun) {
    SceneMgr::EndUi();
    EndUI* end = EndUI::GetMe();
    ASSERT_NE(end, nullptr);
    EXPECT_FLOAT_EQ(end->Exp, 510);
    EXPECT_FLOAT_EQ(AccountTotal(), 510);
    // NewRun set the difficulty to 2, and finishing the run raises it by one.
    EXPECT_EQ(Player().difficulty, 3);
    EXPECT_EQ(Player().GameRoundNum, 1);
    const std::string summary = end->text->PlainText();
    for (const char* line : {"击杀普通怪物   x20\n\n", "击杀精英怪物   x5\n\n", "击杀首领怪物   x3\n\n",
                             "玩家等级   x12\n\n", "祈求邪神   x0\n\n", "迷之勇士可用次数   +1\n\n",
                             "奖励经验值   +510\n\n"})
        EXPECT_NE(summary.find(line), std::string::npos) << line;
    ASSERT_EQ(FileMgr::Battles.size(), 1u);
    EXPECT_EQ(FileMgr::Battles[0].name, "h_1");
    EXPECT_EQ(FileMgr::Battles[0].level, 12);
    EXPECT_FALSE(FileMgr::GameData->HeroData.has_value());

    // The same facts are read again from disk, which shows that opening the screen saved them
    // without any button being pressed.
    Restart();
    EXPECT_FALSE(FileMgr::GameData->HeroData.has_value());
    EXPECT_FLOAT_EQ(AccountTotal(), 510);
    ASSERT_EQ(FileMgr::Battles.size(), 1u);
    EXPECT_EQ(FileMgr::Battles[0].name, "h_1");
}

TEST_F(RunEnd, ARunIsBookedOnceEvenIfTheRunEndIsAskedForAgain) {
    SceneMgr::EndUi();
    ASSERT_NE(EndUI::GetMe(), nullptr) << CanvasChildren();
    SceneMgr::EndUi();
    EXPECT_EQ(CanvasChildren(), "end");
    // A second screen after the first has gone finds the run ended.
    SceneMgr::ClearScene();
    Frames(1);
    SceneMgr::EndUi();
    EXPECT_EQ(Player().GameRoundNum, 1);
    EXPECT_EQ(Player().difficulty, 3);
    EXPECT_FLOAT_EQ(AccountTotal(), 510);
    EXPECT_EQ(FileMgr::Battles.size(), 1u);
}

TEST_F(RunEnd, TheBonusPaysTheSameExperienceOnceMoreAndIsSaved) {
    SceneMgr::EndUi();
    EndUI* end = EndUI::GetMe();
    ASSERT_TRUE(end->ad->activeSelf());
    end->AdExp();
    EXPECT_FLOAT_EQ(AccountTotal(), 1020);
    EXPECT_FALSE(end->ad->activeSelf());
    // This calls the method directly, past the button that is now hidden, so the bonus itself has
    // to refuse a second payment: 510 + 510 stays 1020.
    end->AdExp();
    EXPECT_FLOAT_EQ(AccountTotal(), 1020);
    Restart();
    EXPECT_FLOAT_EQ(AccountTotal(), 1020);
}

TEST_F(RunEnd, EachEarnedUnlockIsOfferedInTurnAndKeptThenTheTitleOpens) {
    struct Case {
        int pass;
    } cases[] = {{0}, {1}, {3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        NewRun();
        FileMgr::GameData->CurGameRoundData->pass = c.pass;
        // Counted before the run end opens, because the new profile may already hold unlocked
        // cards.
        const int before = UnlockedCards();
        SceneMgr::EndUi();
        EndUI::GetMe()->OnEnd();
        for (int i = 0; i < c.pass; ++i) {
            ChooseCardUnlockUI* chooser = ChooseCardUnlockUI::GetMe();
            ASSERT_NE(chooser, nullptr) << "choice " << i;
            ASSERT_EQ(chooser->panel->Children().size(), 3u);
            // The title must not appear while a choice is still open.
            EXPECT_EQ(OnCanvas("start scene"), nullptr);
            chooser->ChooseCard(chooser->panel->Children().front());
            chooser->Click_OK();
            Frames(1);
            // Closing the game now keeps the unlock.
            const int unlocked = UnlockedCards();
            // The reload happens between two choices, so the next chooser works on data read from
            // the files. With three passes the count goes from before + 1 to before + 3.
            Restart();
            EXPECT_EQ(UnlockedCards(), unlocked);
            EXPECT_EQ(UnlockedCards(), before + i + 1);
        }
        // With no passes the loop above runs no frame, so the title gets one here.
        Frames(1);
        EXPECT_NE(OnCanvas("start scene"), nullptr) << CanvasChildren();
        EXPECT_EQ(OnCanvas("card choose"), nullptr);
        SceneMgr::ClearScene();
        Frames(1);
    }
}

TEST_F(RunEnd, DecliningAnUnlockStillLeadsToTheNextChoice) {
    FileMgr::GameData->CurGameRoundData->pass = 2;
    const int before = UnlockedCards();
    SceneMgr::EndUi();
    EndUI::GetMe()->OnEnd();
    // Each refusal uses up one of the two passes. The chooser is fetched anew after the frame
    // because the next choice has its own.
    ChooseCardUnlockUI::GetMe()->Click_No();
    Frames(1);
    ASSERT_NE(ChooseCardUnlockUI::GetMe(), nullptr);
    ChooseCardUnlockUI::GetMe()->Click_No();
    Frames(1);
    EXPECT_EQ(UnlockedCards(), before);
    EXPECT_NE(OnCanvas("start scene"), nullptr);
}

TEST_F(RunEnd, AClaimedAchievementUnlocksTheChosenCardAndIsMarkedClaimed) {
    AchieveData& a = *FileMgr::GameData->AchieveData;
    a.achieve["k_1"] = 50;
    a.tachieve["k_1"] = 0;
    const int before = UnlockedCards();
    SceneMgr::AchieveSceneUi();
    GameObject* row = OnCanvas("achieve scene/center/Scroll View/Viewport/Content/achieve");
    ASSERT_NE(row, nullptr);
    row->FindChild("get")->GetComponent<engine::Button>()->Press();
    ChooseCardUnlockUI* chooser = ChooseCardUnlockUI::GetMe();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(*a.tachieve.Get("k_1"), 0) << "claimed only when the chooser closes";
    chooser->ChooseCard(chooser->panel->Children().front());
    chooser->Click_OK();
    Frames(1);
    // Read through FileMgr again instead of the reference taken at the start, which the restart
    // below would leave dangling.
    EXPECT_EQ(*FileMgr::GameData->AchieveData->tachieve.Get("k_1"), 1);
    EXPECT_EQ(UnlockedCards(), before + 1);
    Restart();
    EXPECT_EQ(*FileMgr::GameData->AchieveData->tachieve.Get("k_1"), 1);
    EXPECT_EQ(UnlockedCards(), before + 1);
}

}  // namespace
