// Sharing a stored hero as a QR picture, scanning one from the camera or a
// picked picture, and the challenge fight with its tally and result.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "engine/DateTime.h"
#include "engine/platform/PictureFile.h"
#include "engine/ui/Image.h"
#include "screens/Exp2UI.h"
#include "screens/erweimaUI.h"
#include "screens/saomiaoUI.h"
#include "tests/screens/HallOfFameFixture.h"

namespace {

// Supplies what the sharing and scanning tests have in common: code pictures to hold before the
// camera, the scan screen opened for one of the own heroes, and the names of the pictures saved in
// the album.
class ShareScan : public HallOfFameFixture {
protected:
    // Encodes with the game's own FileMgr::Encode and copies the pixels as raw bytes, four to a
    // pixel, so 300 x 300 pixels become 360000 bytes. The byte copy relies on Rgba32 being exactly
    // four bytes wide.
    static std::shared_ptr<engine::Texture> CodeOf(const std::string& text) {
        auto t = std::make_shared<engine::Texture>();
        std::vector<engine::Rgba32> px = FileMgr::Encode(text, 300, 300);
        t->width = t->height = 300;
        t->rgba.assign(reinterpret_cast<unsigned char*>(px.data()), reinterpret_cast<unsigned char*>(px.data()) + px.size() * 4);
        return t;
    }
    // The id is the index of the own hero in FileMgr::Battles, so that list has to be filled
    // first. Returns null when no scan screen is on the canvas after the answer.
    saomiaoUI* OpenScan(int id) {
        SceneMgr::saomiaoUi(id);
        Answer("3");
        engine::GameObject* o = OnCanvas("saomiao");
        return o ? o->GetComponent<saomiaoUI>() : nullptr;
    }
    // With the error code passed in, a missing album folder gives an empty list instead of an
    // exception. The order of the names is not defined.
    std::vector<std::string> Gallery() {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(data_ / "gallery" / "Quorbant", ec))
            names.push_back(f.path().filename().string());
        return names;
    }
};

TEST_F(ShareScan, FileNameIsTheLocalTimeInTicks) {
    const auto moment = engine::DateTime::Make(2024, 3, 15, 9, 5, 30);
    ASSERT_TRUE(moment);
    // Ticks are steps of 100 nanoseconds from the start of year 1. This moment is 63846090330
    // seconds, and seven more zeros give the number between "I" and ".png".
    EXPECT_EQ(erweimaUI::FileName(moment->Ticks()), "I638460903300000000.png");
}

TEST_F(ShareScan, SavedCodeLandsInTheAlbumAndReadsBack) {
    FileMgr::Battles = {Hero("42")};
    SceneMgr::erweimaUi(FileMgr::Battles[0]);
    Answer("6");
    auto* raw = OnCanvas("erweima/center/RawImage")->GetComponent<engine::RawImage>();
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width, 512);
    Press("erweima/center/create");
    Press("erweima/center/create");  // a second tap saves nothing more
    Frames(2);
    EXPECT_FALSE(OnCanvas("erweima"));
    const std::vector<std::string> saved = Gallery();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].substr(0, 1), "I");
    // Reads the file back from disk and decodes it with the scanner's own decoder, so the check
    // covers the encoding, the PNG and the decoding together.
    std::optional<engine::Texture> picture = engine::PictureFile::Load((data_ / "gallery/Quorbant" / saved[0]).string());
    ASSERT_TRUE(picture);
    std::optional<std::string> text = saomiaoUI::Decode(*picture);
    ASSERT_TRUE(text);
    EXPECT_EQ(text, FileMgr::SaveBattleRole(FileMgr::Battles[0]));
}

TEST_F(ShareScan, FailedSaveIsToldAndTheScreenStays) {
    engine::Gallery::Install(std::make_unique<RefusingGallery>());
    FileMgr::Battles = {Hero("42")};
    SceneMgr::erweimaUi(FileMgr::Battles[0]);
    Answer("6");
    Press("erweima/center/create");
    Frames(2);
    // A good save closes the screen; after a failed one it has to stay open, so that the player
    // can try again.
    EXPECT_TRUE(OnCanvas("erweima"));
    EXPECT_EQ(Toast(), "二维码保存失败");
}

TEST_F(ShareScan, HeroTooLargeForACodeClosesTheScreenWithAToast) {
    Battle huge = Hero("42");
    // 400 entries of five characters make 2000 characters for the skills alone, which pushes the
    // hero's text beyond what a code can hold.
    huge.skills.assign(400, std::string("z_1_1"));
    FileMgr::Battles = {huge};
    SceneMgr::erweimaUi(huge);
    Answer("6");
    Frames(1);
    EXPECT_FALSE(OnCanvas("erweima"));
    EXPECT_EQ(Toast(), "二维码生成失败");
}

TEST_F(ShareScan, GalleryRefusesNamesWithPathParts) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"I1.png", true}, {"../x.png", false}, {"a/b.png", false}, {"a\\b.png", false}, {"", false}, {"..", false}};
    for (const auto& c : cases) EXPECT_EQ(engine::Gallery::IsPlainName(c.name), c.plain) << c.name;
    engine::Texture t;
    t.width = t.height = 2;
    // Four pixels of four bytes make a complete picture, so the name is the only reason left for
    // refusing it.
    t.rgba.assign(16, 255);
    std::string error;
    engine::FolderGallery gallery;
    // Checks that saving itself applies the name rule. From gallery/Quorbant this name would lead
    // to gallery/escape.png, the path looked at below.
    gallery.SaveImageToGallery(t, "Quorbant", "../escape.png", error);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(data_ / "gallery" / "escape.png"));
}

TEST_F(ShareScan, CameraCodeShowsTheOpponentWithItsStatus) {
    FileMgr::Battles = {Hero("1")};
    Battle opponent = Hero("777", "h_2", 5);
    camera_->picture = CodeOf(FileMgr::SaveBattleRole(opponent));
    // Only records with the opponent's own identifier count, so the empty one and "888" leave it
    // unchallenged. When several records match, one win outweighs a loss, whatever their order in
    // the last case.
    const struct {
        std::vector<Fighter> records;
        const char* status;
    } cases[] = {
        {{}, "未挑战"},
        {{Fighter{"777", 0, 0, 1}}, "已挑战,未获胜"},
        {{Fighter{"777", 0, 1, 0}}, "已挑战,已获胜"},
        {{Fighter{"", 0, 1, 0}, Fighter{"888", 0, 1, 0}}, "未挑战"},
        {{Fighter{"777", 0, 0, 1}, Fighter{"777", 0, 1, 0}}, "已挑战,已获胜"},
    };
    for (const auto& c : cases) {
        FileMgr::Fighters = c.records;
        EXPECT_EQ(saomiaoUI::Status(opponent), c.status);
    }
    FileMgr::Fighters = {Fighter{"777", 0, 0, 1}};
    saomiaoUI* scan = OpenScan(0);
    ASSERT_TRUE(scan);
    EXPECT_EQ(cameras_->opened, "back");  // not the one facing the player
    EXPECT_FALSE(Shown("saomiao/center/winner"));
    // The code is read while frames run, so the opponent is hidden right after opening and appears
    // within this half second. Finding it also stops the camera.
    Seconds(0.5f);
    EXPECT_TRUE(Shown("saomiao/center/winner"));
    EXPECT_EQ(TextAt("saomiao/center/winner/bg/touxiang/Level/Text"), "5");
    EXPECT_EQ(TextAt("saomiao/center/winner/battle/des"), "已挑战,未获胜");
    EXPECT_FALSE(scan->CameraRunning());
}

TEST_F(ShareScan, HeroOfANewerGameIsRefused) {
    FileMgr::Battles = {Hero("1")};
    // 81 is the version still accepted and 82 the first one refused, so the pair pins the limit
    // from both sides.
    for (int version : {82, 81}) {
        SCOPED_TRACE(version);
        Battle opponent = Hero("777", "h_2", 5);
        opponent.version = version;
        saomiaoUI* scan = OpenScan(0);
        ASSERT_TRUE(scan);
        // Hands the hero over directly, without a camera picture, because the version check
        // belongs to this step.
        scan->UpdateUi(opponent);
        EXPECT_EQ(scan->_battle.has_value(), version == 81);
        EXPECT_EQ(Shown("saomiao/center/winner"), version == 81);
        if (version == 82) {
            EXPECT_EQ(Toast(), "当前游戏版本过低");
        }
        Press("saomiao/right up/close");
        Frames(1);
    }
}

TEST_F(ShareScan, ForeignCodeIsRefusedOnceAndTheScanGoesOn) {
    FileMgr::Battles = {Hero("1")};
    camera_->picture = CodeOf("https://example.com/hello");
    saomiaoUI* scan = OpenScan(0);
    Seconds(1);
    EXPECT_EQ(Toast(), saomiaoUI::kUnreadable);
    EXPECT_TRUE(scan->CameraRunning());
    EXPECT_FALSE(Shown("saomiao/center/winner"));
    // The same foreign code held there is not told again.
    for (engine::GameObject* c : Canvas()->Children())
        if (c->name == "Message3") engine::Destroy(c);
    // Lets the old toast go first, so that an empty Toast() after the next second proves no new
    // one was made.
    Frames(1);
    Seconds(1);
    EXPECT_EQ(Toast(), "");
    // Then a hero comes before the camera.
    *camera_->picture = *CodeOf(FileMgr::SaveBattleRole(Hero("9", "h_3", 4)));
    // The picture is overwritten inside the same texture object, so the raised revision is what
    // marks its contents as new.
    camera_->picture->revision = 2;
    Seconds(1);
    EXPECT_TRUE(Shown("saomiao/center/winner"));
    EXPECT_EQ(TextAt("saomiao/center/winner/bg/touxiang/Level/Text"), "4");
}

// A hero without an identifier would match no challenge record, so each
// win against it would be booked anew: the scan refuses it.
TEST_F(ShareScan, HeroWithoutAnIdentifierIsRefused) {
    FileMgr::Battles = {Hero("1")};
    camera_->picture = CodeOf(FileMgr::SaveBattleRole(Hero("")));
    OpenScan(0);
    Seconds(1);
    EXPECT_EQ(Toast(), saomiaoUI::kUnreadable);
    EXPECT_FALSE(Shown("saomiao/center/winner"));
}

TEST_F(ShareScan, SlowCameraIsWaitedForButNotForever) {
    FileMgr::Battles = {Hero("1")};
    camera_->picture = CodeOf(FileMgr::SaveBattleRole(Hero("9", "h_3", 4)));
    // The camera needs 3 seconds to start and the test allows 4, which leaves one second for
    // reading the code.
    camera_->narrowSeconds = 3;
    OpenScan(0);
    Seconds(4);
    EXPECT_TRUE(Shown("saomiao/center/winner"));
    Press("saomiao/right up/close");
    Frames(1);

    // This camera starts two seconds after the scan has given up waiting. Two further seconds with
    // a readable code in view must still show no opponent.
    camera_->narrowSeconds = saomiaoUI::kCameraStartSeconds + 2;
    saomiaoUI* scan = OpenScan(0);
    Seconds(saomiaoUI::kCameraStartSeconds + 4);
    EXPECT_FALSE(Shown("saomiao/center/winner"));
    EXPECT_TRUE(scan->CameraRunning());  // it plays, but is no longer scanned
}

TEST_F(ShareScan, PickedPictureIsReadAndCancellingChangesNothing) {
    FileMgr::Battles = {Hero("1")};
    engine::Cameras::Install(nullptr);  // the folder camera: no pictures, no camera
    std::filesystem::create_directories(data_ / "gallery" / "Quorbant");
    engine::Texture code = *CodeOf(FileMgr::SaveBattleRole(Hero("9", "h_3", 4)));
    ASSERT_TRUE(engine::PictureFile::SavePng(code, (data_ / "gallery/Quorbant/hero.png").string()));
    OpenScan(0);
    Press("saomiao/center/create");
    // Closing the picker without a choice must leave the scan screen usable, which the second pick
    // below relies on.
    Press("image picker/center/close");
    Frames(2);
    EXPECT_FALSE(Shown("saomiao/center/winner"));
    Press("saomiao/center/create");
    Press("image picker/center/Scroll View/Viewport/Content/hero.png");
    Seconds(0.5f);
    EXPECT_TRUE(Shown("saomiao/center/winner"));
    EXPECT_EQ(TextAt("saomiao/center/winner/bg/touxiang/Level/Text"), "4");
}

// ---- challenge fights ---------------------------------------------------------

class Challenge : public ShareScan {
protected:
    // Starts a fight between the own hero at index id of FileMgr::Battles and the opponent given,
    // without going through the scan screen.
    FightScene* Fight(int id, const Battle& opponent) {
        SceneMgr::BattleScene(id, opponent);
        return FightScene::GetMe();
    }
    // Leaves by the button of the result screen when one is open, then runs a frame so that the
    // next fight starts from a settled canvas.
    void Back() {
        if (Exp2UI* result = Exp2UI::GetMe()) {
            (void)result;
            Press("exp2/center/button");
        }
        Frames(1);
    }
};

TEST_F(Challenge, FightIsSetUpFromTheTwoStoredHeroes) {
    FileMgr::Battles = {Hero("1", "h_1", 7)};
    Battle opponent = Hero("777", "h_2", 5);
    opponent.bz = "m_101";
    opponent.gl = 50;
    FightScene* fight = Fight(0, opponent);
    ASSERT_TRUE(fight);
    EXPECT_TRUE(fight->isBattle);
    RoleMgr* roster = RoleMgr::GetMe();
    ASSERT_TRUE(roster->Player);
    EXPECT_EQ(roster->Player->Config->name, "h_1");
    // The opponent has to stand at position 5 on the enemy side, and it takes part as a called
    // role.
    auto enemy = roster->GetRoleByPosAndCamp(5, Camp::enemy);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->Config->name, "h_2");
    EXPECT_TRUE(enemy->isCalled);
    EXPECT_EQ(enemy->buzhuo, "m_101");
    EXPECT_EQ(fight->goldB, 50);
    EXPECT_FLOAT_EQ(roster->Player->GetCurHp(), roster->Player->GetMaxHp());
}

TEST_F(Challenge, OutcomesAreCountedOncePerOpponent) {
    struct Step {
        int end;  // 0 win, 1 loss, 2 flight
        const char* tally;
        const char* status;
    };
    // The tally is own.win over own.all, and it counts opponents instead of fights: a loss
    // followed by a win goes from 0/1 to 1/1, not 1/2. Once beaten, an opponent changes nothing
    // more. Without an identifier no earlier record can match, so a loss and a win give 1/2 and
    // two records.
    const struct {
        const char* what;
        std::string uuid;
        std::vector<Step> steps;
        size_t records;
    } cases[] = {
        {"first win", "777", {{0, "1/1", "已挑战,已获胜"}}, 1},
        {"loss, then a win", "777", {{1, "0/1", "已挑战,未获胜"}, {0, "1/1", "已挑战,已获胜"}}, 1},
        {"a win, then nothing more", "777", {{0, "1/1", "已挑战,已获胜"}, {0, "1/1", "已挑战,已获胜"}, {1, "1/1", "已挑战,已获胜"}}, 1},
        {"a flight is a loss", "777", {{2, "0/1", "已挑战,未获胜"}}, 1},
        {"no identifier: always a first meeting", "", {{1, "0/1", "未挑战"}, {0, "1/2", "未挑战"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are static, so each case starts them afresh. The steps inside a case share
        // them on purpose.
        FileMgr::Battles = {Hero("1")};
        FileMgr::Fighters.clear();
        Battle opponent = Hero(c.uuid, "h_2", 5);
        for (const Step& s : c.steps) {
            FightScene* fight = Fight(0, opponent);
            ASSERT_TRUE(fight);
            if (s.end == 0) fight->OnWin();
            if (s.end == 1) fight->OnLose();
            if (s.end == 2) fight->OnEscape();
            ASSERT_TRUE(Exp2UI::GetMe());
            EXPECT_EQ(Shown("exp2/center/win"), s.end == 0);
            EXPECT_EQ(Shown("exp2/center/lose"), s.end != 0);
            // A later end of the same fight counts nothing more.
            fight->OnWin();
            const Battle& own = FileMgr::Battles[0];
            EXPECT_EQ(std::to_string(own.win) + "/" + std::to_string(own.all), s.tally);
            EXPECT_EQ(saomiaoUI::Status(opponent), s.status);
            Back();
        }
        EXPECT_EQ(FileMgr::Fighters.size(), c.records);
        // Both files hold what the lists hold.
        const std::string battles = json::Write(FileMgr::Battles), fighters = json::Write(FileMgr::Fighters);
        // Loading replaces the lists in memory, which is why their texts were taken before. Equal
        // texts afterwards show that the fights were also written to disk.
        FileMgr::LoadBattleData();
        FileMgr::LoadBattleRole();
        EXPECT_EQ(json::Write(FileMgr::Battles), battles);
        EXPECT_EQ(json::Write(FileMgr::Fighters), fighters);
    }
}

TEST_F(Challenge, BeatenByAnyOwnHeroCountsForNone) {
    FileMgr::Battles = {Hero("1"), Hero("2")};
    Battle opponent = Hero("777", "h_2", 5);
    Fight(0, opponent)->OnWin();
    Back();
    // The second hero beats an opponent the first has already beaten. The result screen still
    // opens, but this hero's tally stays at 0/0.
    Fight(1, opponent)->OnWin();
    EXPECT_TRUE(Exp2UI::GetMe());
    EXPECT_EQ(FileMgr::Battles[1].win, 0);
    EXPECT_EQ(FileMgr::Battles[1].all, 0);
}

TEST_F(Challenge, OwnHeroDeletedMeanwhileCountsNothing) {
    FileMgr::Battles = {Hero("1")};
    FightScene* fight = Fight(0, Hero("777", "h_2", 5));
    // The hero's index is no longer valid when the fight ends. The end must cope with that: it
    // shows the result and books no record.
    FileMgr::Battles.clear();
    fight->OnWin();
    EXPECT_TRUE(Exp2UI::GetMe());
    EXPECT_TRUE(FileMgr::Fighters.empty());
}

TEST_F(Challenge, RebattleStartsTheSameChallengeAndTheHallComesBack) {
    FileMgr::Battles = {Hero("1")};
    // The hall is opened first, so that there is a screen to come back to after the fights.
    SceneMgr::BattleSceneUi();
    Battle opponent = Hero("777", "h_2", 5);
    Fight(0, opponent)->OnLose();
    Press("exp2/center/rebattle");
    Frames(1);
    FightScene* again = FightScene::GetMe();
    ASSERT_TRUE(again);
    EXPECT_FALSE(Exp2UI::GetMe());
    again->OnWin();
    EXPECT_EQ(FileMgr::Battles[0].win, 1);
    EXPECT_EQ(FileMgr::Battles[0].all, 1);
    // Leaves a description popup open on top of the result, to check that going back closes it as
    // well.
    SceneMgr::SingleDes("card des", true, nullptr);
    Press("exp2/center/button");
    Frames(1);
    EXPECT_FALSE(SceneMgr::SingleDesUi);
    EXPECT_FALSE(FightScene::Exists());
    EXPECT_EQ(CanvasChildren(), "winner scene");
    // The loss and the win of the repeated fight add up to one opponent, and the hall must show
    // this new tally.
    EXPECT_EQ(TextAt("winner scene/center/Scroll View/Viewport/Content/winner/bg/touxiang/cup/Text"), "1/1");
}

TEST_F(Challenge, OwnHeroOutsideTheListReturnsToTheHall) {
    SceneMgr::BattleSceneUi();
    // Index 3 names no own hero, so the fight must not remain, and the hall is the only thing left
    // on the canvas.
    Fight(3, Hero("777", "h_2", 5));
    EXPECT_FALSE(FightScene::Exists());
    EXPECT_EQ(CanvasChildren(), "winner scene");
}

}  // namespace
