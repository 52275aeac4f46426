// The hall of fame, its rows and the permission bridge in front of sharing
// and scanning.
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "screens/BattleUI.h"
#include "screens/RongyuUI.h"
#include "tests/screens/HallOfFameFixture.h"

namespace {

// Rows share the object name "winner", so a path through this list plus "/winner" lands on the
// first live row. Tests that need a later row go by child index instead.
constexpr const char* kRows = "winner scene/center/Scroll View/Viewport/Content";

class HallOfFame : public HallOfFameFixture {
protected:
    // Dead children are left out because a destroyed row can still hang in the child list.
    static int Rows() {
        engine::GameObject* list = OnCanvas(kRows);
        int n = 0;
        for (engine::GameObject* c : list->Children()) n += c->IsAlive() ? 1 : 0;
        return n;
    }
    static int Icons(const std::string& row) {
        engine::GameObject* strip = OnCanvas(std::string(kRows) + "/" + row + "/bg/touxiang/skill");
        int n = 0;
        for (engine::GameObject* c : strip->Children()) n += c->IsAlive() ? 1 : 0;
        return n;
    }
};

TEST_F(HallOfFame, EmptyListShowsOnlyTheHint) {
    SceneMgr::BattleSceneUi();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(Shown("winner scene/center/tishi"));
}

TEST_F(HallOfFame, RowShowsTheStoredHero) {
    Battle nine = Hero("1");
    // Nine entries, two more than the strip takes. z_1_3 and z_6_3 fall past the seventh place,
    // and of the first seven the null and "nope" drop out: 7 - 2 = 5 icons. Without the cut at
    // seven the count would be 7.
    nine.skills = {std::string("z_1_1"), std::string("z_6_1"), std::nullopt,     std::string("z_10_1"),
                   std::string("nope"),  std::string("z_1_2"), std::string("z_6_2"), std::string("z_1_3"),
                   std::string("z_6_3")};
    nine.win = 1;
    nine.all = 3;
    FileMgr::Battles = {nine, Hero("2")};
    SceneMgr::BattleSceneUi();
    EXPECT_EQ(Rows(), 2);
    EXPECT_FALSE(Shown("winner scene/center/tishi"));
    const std::string card = std::string(kRows) + "/winner/bg/touxiang/";
    EXPECT_EQ(TextAt(card + "Level/Text"), "7");
    EXPECT_EQ(TextAt(card + "quality/Att/Text"), ":12");
    // The space after "Strength" belongs to the node's name; a tidied path would no longer find
    // the text.
    EXPECT_EQ(TextAt(card + "quality/Strength /Text"), ":20");
    EXPECT_EQ(TextAt(card + "quality/Lucky/Text"), ":0");
    EXPECT_EQ(TextAt(card + "cup/Text"), "1/3");
    // Of the first seven entries, the empty slot and the unknown name show nothing.
    EXPECT_EQ(Icons("winner"), 5);
}

TEST_F(HallOfFame, NeverChallengedHeroReadsZeroOfZero) {
    // Wins and fights stay at their defaults here, so the record has to print a zero total as it
    // is.
    FileMgr::Battles = {Hero("1")};
    SceneMgr::BattleSceneUi();
    EXPECT_EQ(TextAt(std::string(kRows) + "/winner/bg/touxiang/cup/Text"), "0/0");
}

TEST_F(HallOfFame, DeletionAsksThenRemovesAndSaves) {
    FileMgr::Battles = {Hero("1"), Hero("2", "h_2", 3)};
    SceneMgr::BattleSceneUi();
    Press(std::string(kRows) + "/winner/delete");
    EXPECT_EQ(TextAt("message1 scene/center/Image/Text"), "是否删除该角色");
    // Declining comes first: both heroes must still be there, which shows that the delete button
    // by itself removes nothing.
    Press("message1 scene/center/Image/quxiao");
    Frames(1);
    EXPECT_EQ(FileMgr::Battles.size(), 2u);

    Press(std::string(kRows) + "/winner/delete");
    Press("message1 scene/center/Image/queding");
    Frames(1);
    ASSERT_EQ(FileMgr::Battles.size(), 1u);
    EXPECT_EQ(FileMgr::Battles[0].UUid, "2");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(TextAt(std::string(kRows) + "/winner/bg/touxiang/Level/Text"), "3");
    // Emptying the list in memory and reading it back proves that the deletion reached the data
    // folder. The size check above would pass on the memory copy alone.
    FileMgr::Battles.clear();
    FileMgr::LoadBattleData();
    EXPECT_EQ(FileMgr::Battles.size(), 1u);
}

TEST_F(HallOfFame, DeletingTheLastHeroShowsTheHint) {
    FileMgr::Battles = {Hero("1")};
    SceneMgr::BattleSceneUi();
    Press(std::string(kRows) + "/winner/delete");
    Press("message1 scene/center/Image/queding");
    Frames(1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(Shown("winner scene/center/tishi"));
}

TEST_F(HallOfFame, DeletionIsSavedAfterTheScreenHasClosed) {
    FileMgr::Battles = {Hero("1"), Hero("2")};
    SceneMgr::BattleSceneUi();
    Press(std::string(kRows) + "/winner/delete");
    // The prompt is a child of the canvas, not of the hall, so it outlives the screen. Its confirm
    // button then has to delete and save without a hall to refresh.
    engine::Destroy(OnCanvas("winner scene"));
    Frames(1);
    Press("message1 scene/center/Image/queding");
    Frames(1);
    FileMgr::Battles.clear();
    FileMgr::LoadBattleData();
    ASSERT_EQ(FileMgr::Battles.size(), 1u);
    EXPECT_EQ(FileMgr::Battles[0].UUid, "2");
}

// ---- the permission bridge --------------------------------------------------

TEST_F(HallOfFame, TwoShareTapsBeforeTheAnswerMakeOneHostCall) {
    FileMgr::Battles = {Hero("1", "h_1", 7), Hero("2", "h_2", 3)};
    SceneMgr::BattleSceneUi();
    engine::GameObject* list = OnCanvas(kRows);
    ASSERT_EQ(list->childCount(), 2);
    // Both rows have the same name, so they are picked by index. The second tap comes while key 6
    // is still unanswered: it replaces the hero to be shown but makes no second host call.
    list->GetChild(0)->FindChild("create")->GetComponent<engine::Button>()->Press();
    list->GetChild(1)->FindChild("create")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(hostCalls_, std::vector<int>{6});
    // The granted answer opens the screen of the last tap's hero.
    Answer("6");
    EXPECT_EQ(TextAt("erweima/center/winner/bg/touxiang/Level/Text"), "3");
    EXPECT_FALSE(AndroidCall::isOpen);
}

TEST_F(HallOfFame, RefusedAnswerClearsTheWaitAndTheNextTapAsksAgain) {
    FileMgr::Battles = {Hero("1")};
    SceneMgr::saomiaoUi(0);
    Answer("no");
    EXPECT_FALSE(OnCanvas("saomiao"));
    EXPECT_FALSE(AndroidCall::isOpen);
    SceneMgr::saomiaoUi(0);
    // Two entries mean that the refusal released the wait. Had isOpen stayed set, the second tap
    // would have been swallowed and the list would hold a single 3.
    EXPECT_EQ(hostCalls_, (std::vector<int>{3, 3}));
    Answer("3");
    EXPECT_TRUE(OnCanvas("saomiao"));
}

TEST_F(HallOfFame, UnansweredRequestIsGivenUpAfterAWhile) {
    SceneMgr::saomiaoUi(0);
    Seconds(AndroidCall::kAnswerSeconds - 1);
    SceneMgr::saomiaoUi(0);
    EXPECT_EQ(hostCalls_, std::vector<int>{3});
    // In total this is one second past the limit. The ignored tap in between must not restart the
    // wait, or the third tap would come just 2 seconds into a new one and be swallowed too.
    Seconds(2);
    SceneMgr::saomiaoUi(0);
    EXPECT_EQ(hostCalls_, (std::vector<int>{3, 3}));
}

TEST_F(HallOfFame, AnswersForOtherKeysOpenNothing) {
    SceneMgr::saomiaoUi(0);
    Answer("5");
    EXPECT_EQ(CanvasChildren(), "");
}

TEST_F(HallOfFame, DesktopHostGrantsAtOnce) {
    // With no host installed nobody can send an answer, so the share screen has to open without a
    // call to Answer().
    engine::HostActivity::Install(nullptr);
    FileMgr::Battles = {Hero("1")};
    SceneMgr::erweimaUi(FileMgr::Battles[0]);
    Frames(1);
    EXPECT_TRUE(OnCanvas("erweima"));
}

}  // namespace

// A long list keeps only the rows in sight, each showing the hero at its
// place, and scrolls through every hero in order over the height of all rows.
TEST_F(HallOfFame, LongListShowsTheHeroesInSightInOrder) {
    FileMgr::Battles.clear();
    // Levels run one ahead of the index, so the text of a row gives away its hero: place 0 reads
    // "1", place 199 reads "200".
    for (int i = 0; i < 200; ++i) FileMgr::Battles.push_back(Hero(std::to_string(i), "h_1", i + 1));
    SceneMgr::BattleSceneUi();
    RongyuUI* hall = RongyuUI::GetMe();
    ASSERT_TRUE(hall);
    engine::GameObject* list = OnCanvas(kRows);
    auto* scroll = OnCanvas("winner scene/center/Scroll View")->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    // Which rows are in sight depends on computed sizes, and rows added or moved by a frame need a
    // layout of their own. Layout and frame therefore alternate a few times before anything is
    // read.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            engine::RectLayout().Compute({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
            Frames(1);
        }
    };
    // Each row shows the hero of its place, the places follow on.
    auto expectInOrder = [&] {
        // Walks the live rows from the first place shown. The closing check ties the number of
        // rows walked to Rows(). The ASSERT in here leaves the lambda, not the whole test.
        int place = hall->FirstShown();
        for (engine::GameObject* row : list->Children()) {
            if (!row->IsAlive()) continue;
            EXPECT_EQ(row->GetComponent<BattleUI>()->_id, place);
            engine::GameObject* level = row->FindChild("bg/touxiang/Level/Text");
            ASSERT_TRUE(level);
            EXPECT_EQ(level->GetComponent<engine::Text>()->text, std::to_string(place + 1));
            ++place;
        }
        EXPECT_EQ(place, hall->FirstShown() + Rows());
    };
    settle();
    EXPECT_GT(Rows(), 0);
    EXPECT_LT(Rows(), 10);
    EXPECT_EQ(hall->FirstShown(), 0);
    // The content is as tall as all 200 rows: the end of the range shows the last hero.
    scroll->SetVerticalNormalizedPosition(0);
    settle();
    EXPECT_EQ(hall->FirstShown() + Rows(), 200);
    // Halfway: the heroes around the middle.
    scroll->SetVerticalNormalizedPosition(0.5f);
    settle();
    // At the midpoint the window is centred on row 100, so the first row lies half a window above
    // it. With 6 rows in sight that is about 100 - 3 = 97; fewer than 10 rows keep it above 90.
    EXPECT_GT(hall->FirstShown(), 90);
    EXPECT_LT(hall->FirstShown(), 100);
    expectInOrder();
    // A rebuild (a deletion) keeps the rows consistent.
    FileMgr::Battles.resize(3);
    hall->UpdateScene();
    settle();
    // The list shrank from 200 to 3 while scrolled halfway, so the old first place no longer
    // exists. The window has to move back until its end meets the new end of the list.
    EXPECT_EQ(hall->FirstShown() + Rows(), 3);
}
