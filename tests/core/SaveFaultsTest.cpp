// Saves and loads when the disk misbehaves: refused renames, things that are
// not files in place of save files, folders that cannot be made.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "core/state/SaveFolder.h"
#include "engine/Log.h"
#include "tests/core/MidRunProfile.h"
#include "tests/core/SaveFixture.h"

namespace {

namespace fs = std::filesystem;

class SaveFaultsTest : public SaveFixture {
protected:
    // The texts of the profile after setting the run counter to n.
    NewGameDataMgr::Texts Profile(int n) {
        FillMidRun(*FileMgr::GameData);
        FileMgr::GameData->PlayerData->GameRoundNum = n;
        FileMgr::GameData->HeroData->level = n;
        return NewGameDataMgr::SaveTexts();
    }
    // Renames into place of files whose name ends with one of these are refused.
    void RefuseRenames(std::vector<std::string> names) {
        engine::Files::SetFaultHook([names](engine::Files::Step step, const std::string& path) {
            if (step != engine::Files::Step::Rename) return 0;
            for (const std::string& n : names)
                if (path.ends_with("/" + n)) return EIO;
            return 0;
        });
    }
    std::vector<std::string> Temps() const {
        std::vector<std::string> out;
        for (const SaveFile& file : kSaveFiles)
            if (Exists(engine::Files::TempPathFor(file.name))) out.push_back(file.name);
        return out;
    }
};

// Save A's renames are refused part-way (at round.txt, after heroes.txt and
// player.txt were renamed); then save B comes.  Whatever B meets, the next start loads one
// whole save, never a mix.
TEST_F(SaveFaultsTest, RefusedRenameNeverMixesSaves) {
    enum class Expect { A, B };
    struct Case {
        const char* label;
        bool stillRefusedAtB;   // the disk still refuses round.txt during save B
        int failBWriteAt;       // save B's staging fails at this write (-1: it does not)
        Expect loads;
    };
    const Case cases[] = {
        {"B meets the same refusal: it stages nothing", true, -1, Expect::A},
        {"B finishes A, then its own staging fails", false, 1, Expect::A},
        {"B finishes A, then writes itself", false, -1, Expect::B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ResetState();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        FileMgr::LoadGame();
        const auto a = Profile(1);
        const auto staged = Changed(OnDisk(), a);
        ASSERT_EQ(staged, (std::vector<std::string>{"heroes.txt", "player.txt", "round.txt", "role.txt", "pack.txt",
                                                    "scene.txt"}));
        RefuseRenames({"round.txt"});
        EXPECT_FALSE(FileMgr::SaveGame());
        EXPECT_TRUE(Exists(NewGameDataMgr::kCommitMarker));
        // round.txt and every staged file after it stay staged.
        const std::vector<std::string> pending(staged.begin() + 2, staged.end());
        EXPECT_EQ(Temps(), pending);

        const auto b = Profile(2);
        if (!c.stillRefusedAtB) engine::Files::SetFaultHook(nullptr);
        std::vector<std::string> writes;
        engine::Files::SetWriteHook([&](const std::string& path) {
            writes.push_back(path.substr(path.find_last_of('/') + 1));
            return static_cast<int>(writes.size()) != c.failBWriteAt + 1;
        });
        engine::LogCapture log;
        EXPECT_EQ(FileMgr::SaveGame(), c.loads == Expect::B);
        engine::Files::SetWriteHook(nullptr);
        engine::Files::SetFaultHook(nullptr);
        if (c.loads == Expect::B) {
            // B stages only what differs from A: the run counter and the hero's level.
            EXPECT_EQ(writes, (std::vector<std::string>{"heroes.txt", "role.txt", NewGameDataMgr::kCommitMarker}));
        }
        if (c.stillRefusedAtB) {
            // A's staged files are still there, untouched: nothing was staged over them.
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(Temps(), pending);
            EXPECT_EQ(Read("round.txt.tmp"), a[5]);
            EXPECT_TRUE(log.Contains("still pending")) << log.Text();
        } else {
            EXPECT_TRUE(log.Contains("finished an earlier save: round.txt renamed into place")) << log.Text();
        }

        ResetState();  // the next start
        log.Clear();
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        const auto& expected = c.loads == Expect::A ? a : b;
        EXPECT_EQ(OnDisk(), expected);
        EXPECT_EQ(NewGameDataMgr::SaveTexts(), expected);
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
        EXPECT_TRUE(Temps().empty());
        if (c.stillRefusedAtB) {
            // Recovery says what it did with each file.
            EXPECT_TRUE(log.Contains("finished an interrupted save: version.txt already in place")) << log.Text();
            EXPECT_TRUE(log.Contains("finished an interrupted save: heroes.txt already in place")) << log.Text();
            EXPECT_TRUE(log.Contains("finished an interrupted save: scene.txt renamed into place")) << log.Text();
        }
    }
}

// A refusal at the first rename a save makes leaves nothing of the new save
// in place: it is rolled back at once and the previous save stays whole,
// whether the save changed several files (its first staged file refused) or
// one.
TEST_F(SaveFaultsTest, RefusedFirstRenameRollsBack) {
    const struct {
        const char* label;
        std::function<void()> change;
    } cases[] = {
        {"several files", [this] { Profile(1); }},
        {"one file", [] { FileMgr::GameData->AchieveData->achieve["l_2"] = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResetState();
        FileMgr::NewGameData();
        const auto old = OnDisk();
        c.change();
        const auto changed = Changed(old, NewGameDataMgr::SaveTexts());
        ASSERT_FALSE(changed.empty());
        RefuseRenames({changed.front()});
        engine::LogCapture log;
        EXPECT_FALSE(FileMgr::SaveGame());
        engine::Files::SetFaultHook(nullptr);
        EXPECT_TRUE(log.Contains("previous save is kept")) << log.Text();
        EXPECT_EQ(OnDisk(), old);
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
        EXPECT_TRUE(Temps().empty());
    }
}

// A disk that refuses every rename at start-up (gone read-only) still loads
// the pending save whole, from its staged files, and keeps it pending.
TEST_F(SaveFaultsTest, PendingSaveLoadsWholeWhenItCannotBeFinished) {
    FileMgr::LoadGame();
    const auto a = Profile(3);
    // heroes.txt, player.txt and round.txt are renamed, role.txt is refused.
    RefuseRenames({"role.txt"});
    EXPECT_FALSE(FileMgr::SaveGame());
    RefuseRenames({"role.txt", "pack.txt"});
    ResetState();
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(NewGameDataMgr::SaveTexts(), a);
    EXPECT_TRUE(Exists(NewGameDataMgr::kCommitMarker));
    EXPECT_EQ(Read("role.txt.tmp"), a[7]);

    engine::Files::SetFaultHook(nullptr);
    ResetState();
    FileMgr::LoadGame();
    EXPECT_EQ(OnDisk(), a);
    EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
}

// A marker whose files are not all there (one removed by hand, one
// changed) renames nothing: the staged files are kept aside, the log names
// each missing one.
TEST_F(SaveFaultsTest, IncompleteSetIsNotRenamed) {
    FileMgr::LoadGame();
    const auto old = OnDisk();
    Profile(4);
    // A crash before round.txt, the third file it stages (heroes.txt and
    // player.txt renamed).
    NewGameDataMgr::SetCommitHook([](size_t i) { return i != IndexOf("round.txt"); });
    EXPECT_FALSE(FileMgr::SaveGame());
    NewGameDataMgr::SetCommitHook(nullptr);
    fs::remove(Path("pack.txt.tmp"));
    Write("role.txt.tmp", "null");
    const auto before = OnDisk();

    ResetState();
    engine::LogCapture log;
    FileMgr::LoadGame();
    EXPECT_TRUE(log.Contains("pack.txt is neither staged nor in place")) << log.Text();
    EXPECT_TRUE(log.Contains("role.txt is neither staged nor in place")) << log.Text();
    EXPECT_FALSE(log.Contains("renamed into place"));
    EXPECT_EQ(OnDisk(), before);  // heroes.txt and player.txt of the new save, the rest old
    EXPECT_EQ(Read("round.txt"), old[5]);
    EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
    EXPECT_TRUE(Temps().empty());
    const auto aside = BrokenFiles();
    EXPECT_NE(std::find(aside.begin(), aside.end(), "round.txt.tmp"), aside.end());
    EXPECT_EQ(std::find(aside.begin(), aside.end(), "pack.txt.tmp"), aside.end());
}

// Things that are not save files, in place of one: each is refused with its
// reason, kept aside, and the rest of the profile loads.
struct NotAFile {
    const char* label;
    std::function<void(const std::string& path)> make;
    const char* reason;  // the start of the logged reason
};

std::vector<NotAFile> NotAFileCases() {
    return {
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, "is a directory"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "is a device or other special file"},
        {"a 4 GB file",
         [](const std::string& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
             ::close(fd);
         },
         "is 4.0 GB, over the"},
    };
}

TEST_F(SaveFaultsTest, NonFileInPlaceOfASaveFileIsKeptAside) {
    for (const NotAFile& c : NotAFileCases()) {
        SCOPED_TRACE(c.label);
        ResetState();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        FileMgr::LoadGame();
        Profile(5);
        ASSERT_TRUE(FileMgr::SaveGame());
        fs::remove(Path("role.txt"));
        c.make(Path("role.txt"));

        ResetState();
        engine::LogCapture log;
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        EXPECT_FALSE(FileMgr::GameData->HeroData);
        EXPECT_EQ(FileMgr::GameData->PlayerData->GameRoundNum, 5);
        EXPECT_EQ(BrokenFiles(), std::vector<std::string>{"role.txt"});
        EXPECT_TRUE(log.Contains(std::string("save file role.txt is unreadable (") + c.reason)) << log.Text();
        EXPECT_TRUE(log.Contains("kept aside"));
        EXPECT_FALSE(log.Contains("over the") && !log.Contains("over the 8 MB limit")) << log.Text();
        // The next save writes a whole new file in its place.
        ASSERT_TRUE(FileMgr::SaveGame());
        EXPECT_EQ(Read("role.txt"), "null");
    }
}

TEST_F(SaveFaultsTest, NonFileInPlaceOfTheHallOfFameIsKeptAsideNotReplaced) {
    for (const char* file : {"battles.json", "fighter.json"}) {
        for (const NotAFile& c : NotAFileCases()) {
            SCOPED_TRACE(std::string(file) + " as " + c.label);
            ResetState();
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            c.make(Path(file));
            engine::LogCapture log;
            FileMgr::LoadBattleData();
            FileMgr::LoadBattleRole();
            EXPECT_TRUE(FileMgr::Battles.empty());
            EXPECT_TRUE(FileMgr::Fighters.empty());
            EXPECT_EQ(BrokenFiles(), std::vector<std::string>{file});
            EXPECT_TRUE(log.Contains(std::string(file) + " is unreadable (" + c.reason)) << log.Text();
            // Lists get more room than a profile file: about 1 KB a stored hero.
            EXPECT_FALSE(log.Contains("over the") && !log.Contains("over the 64 MB limit")) << log.Text();
        }
    }
}

// When the unreadable list cannot even be moved aside, it is not written over.
TEST_F(SaveFaultsTest, HallOfFameThatCannotBeKeptAsideIsNotOverwritten) {
    fs::create_directory(Path("battles.json"));
    engine::Files::SetFaultHook([](engine::Files::Step step, const std::string&) {
        return step == engine::Files::Step::MakeFolder ? EROFS : 0;
    });
    engine::LogCapture log;
    FileMgr::LoadBattleData();
    EXPECT_TRUE(log.Contains("read-only file system")) << log.Text();
    FileMgr::Battles.push_back(Battle{});
    EXPECT_FALSE(FileMgr::SaveBattleData());
    EXPECT_TRUE(log.Contains("battles.json is not written")) << log.Text();
    EXPECT_TRUE(fs::is_directory(Path("battles.json")));
    // Once it can be kept aside, the list is written again.
    engine::Files::SetFaultHook(nullptr);
    FileMgr::LoadBattleData();
    FileMgr::Battles.push_back(Battle{});
    EXPECT_TRUE(FileMgr::SaveBattleData());
    EXPECT_EQ(BrokenFiles(), std::vector<std::string>{"battles.json"});
}

// A folder that cannot be made names its own cause, not the rename's.
TEST_F(SaveFaultsTest, MoveAsideOnAReadOnlyDiskSaysSo) {
    Write("heroes.txt", "{");
    engine::Files::SetFaultHook([](engine::Files::Step step, const std::string&) {
        return step == engine::Files::Step::MakeFolder ? EROFS : 0;
    });
    engine::LogCapture log;
    EXPECT_EQ(SaveFolder::MoveAside("heroes.txt", "parse error"), "");
    EXPECT_TRUE(log.Contains("could not be moved aside")) << log.Text();
    EXPECT_TRUE(log.Contains("read-only file system")) << log.Text();
    EXPECT_FALSE(log.Contains("No such file")) << log.Text();
    EXPECT_TRUE(Exists("heroes.txt"));
}

// Texts with white space go through the hall-of-fame files unchanged, and
// the loader logs the file's name and size, not its text.
TEST_F(SaveFaultsTest, HallOfFameTextsKeepTheirWhiteSpace) {
    FileMgr::NewGameData();
    FillMidRun(*FileMgr::GameData);
    const std::string names[] = {"英 雄", "铁剑\u3000一", " lead and trail ", "tab\tand\nline", "nb\u00a0sp\u2028"};
    FileMgr::Battles.clear();
    for (const std::string& n : names) {
        Battle b = FileMgr::CreateBattleRole();
        b.name = n;
        FileMgr::Battles.push_back(b);
    }
    Fighter f;
    f.UUid = "甲 乙";
    FileMgr::Fighters = {f};
    ASSERT_TRUE(FileMgr::SaveBattleData());
    ASSERT_TRUE(FileMgr::SaveBattleRole());
    const std::string text = Read("battles.json");
    EXPECT_NE(text.find(R"("name":"英\u0020雄")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("name":"铁剑\u3000一")"), std::string::npos) << text;
    EXPECT_EQ(Read("fighter.json"), R"([{"UUid":"甲\u0020乙","fight":0,"win":0,"lose":0}])");

    const std::string before = json::Write(FileMgr::Battles);
    ResetState();
    engine::LogCapture log;
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    ASSERT_EQ(FileMgr::Battles.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(FileMgr::Battles[i].name, names[i]);
    EXPECT_EQ(json::Write(FileMgr::Battles), before);
    ASSERT_EQ(FileMgr::Fighters.size(), 1u);
    EXPECT_EQ(FileMgr::Fighters[0].UUid, "甲 乙");
    EXPECT_TRUE(log.Contains("battles.json: " + engine::Files::SizeText(text.size()))) << log.Text();
    EXPECT_FALSE(log.Contains("铁剑")) << log.Text();
}

}  // namespace
