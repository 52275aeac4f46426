// Unreadable save and hall-of-fame files: start-up goes on, the file is kept
// aside in a dated folder and the log says which one and why.
#include <gtest/gtest.h>

#include "core/state/SaveFolder.h"
#include "engine/Log.h"
#include "tests/core/MidRunProfile.h"
#include "tests/core/SaveFixture.h"

namespace {

struct Junk {
    const char* label;
    std::string text;
    const char* reason;  // a fragment of the logged reason
};

std::vector<Junk> JunkCases() {
    return {
        {"truncated", R"({"GameRoundNum":3,"secretHero":0,"Heroes":{"h_1")", "line 1, column"},
        {"wrong type", R"({"GameRoundNum":"three","Heroes":{}})", "GameRoundNum"},
        {"too deep", std::string(1000, '[') + std::string(1000, ']'), "64"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00\x01", 12), "UTF-8"},
    };
}

class BrokenFilesTest : public SaveFixture {};

TEST_F(BrokenFilesTest, BrokenSaveFileIsKeptAsideAndTheRestLoads) {
    for (const Junk& junk : JunkCases()) {
        SCOPED_TRACE(junk.label);
        ResetState();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        FileMgr::LoadGame();
        FillMidRun(*FileMgr::GameData);
        FileMgr::GameData->PlayerData->GameRoundNum = 6;
        ASSERT_TRUE(FileMgr::SaveGame());
        Write("heroes.txt", junk.text);

        ResetState();
        engine::LogCapture log;
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        // heroes.txt counts as missing: its fields keep their defaults.
        EXPECT_EQ(FileMgr::GameData->PlayerData->GameRoundNum, 0);
        EXPECT_TRUE(FileMgr::GameData->PlayerData->Heroes.empty());
        // Everything else is there.
        EXPECT_EQ(FileMgr::GameData->PlayerData->Level, 1);
        ASSERT_TRUE(FileMgr::GameData->HeroData);
        EXPECT_EQ(FileMgr::GameData->HeroData->level, 7);
        EXPECT_EQ(BrokenFiles(), std::vector<std::string>{"heroes.txt"});
        EXPECT_FALSE(Exists("heroes.txt"));
        EXPECT_TRUE(log.Contains("heroes.txt")) << log.Text();
        EXPECT_TRUE(log.Contains(junk.reason)) << log.Text();
        EXPECT_TRUE(log.Contains("kept aside"));
    }
}

TEST_F(BrokenFilesTest, BrokenVersionFileTakesTheNewProfilePathAndKeepsTheOldFiles) {
    FileMgr::LoadGame();
    FillMidRun(*FileMgr::GameData);
    ASSERT_TRUE(FileMgr::SaveGame());
    const std::string oldRole = Read("role.txt");
    Write("version.txt", "8x1");
    engine::LogCapture log;
    ResetState();
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_FALSE(FileMgr::GameData->HeroData);
    EXPECT_EQ(Read("version.txt"), "81");
    // The broken file is kept aside as broken, the intact rest of the old
    // profile in a folder of its own.
    EXPECT_EQ(BrokenFiles(), std::vector<std::string>{"version.txt"});
    EXPECT_EQ(BrokenFiles("reset-").size(), kSaveFiles.size() - 1);  // all but the version
    EXPECT_TRUE(log.Contains("version.txt"));
    // The old run is still there, in the dated folder.
    bool found = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
        if (entry.path().filename() == "role.txt" && entry.path().parent_path().string() != dir_)
            found = engine::Files::ReadText(entry.path().string()) == oldRole;
    }
    EXPECT_TRUE(found);
}

TEST_F(BrokenFilesTest, BrokenHallOfFameIsKeptAsideNotEmptied) {
    for (const char* file : {"battles.json", "fighter.json"}) {
        for (const Junk& junk : JunkCases()) {
            SCOPED_TRACE(std::string(file) + " " + junk.label);
            ResetState();
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            // A wrong type in a list of records.
            const std::string text = std::string(junk.label) == "wrong type"
                                         ? std::string(R"([{"UUid":1,"version":"81"}])")
                                         : junk.text;
            Write(file, text);
            engine::LogCapture log;
            FileMgr::LoadBattleData();
            FileMgr::LoadBattleRole();
            EXPECT_TRUE(FileMgr::Battles.empty());
            EXPECT_TRUE(FileMgr::Fighters.empty());
            EXPECT_EQ(BrokenFiles(), std::vector<std::string>{file});
            EXPECT_TRUE(log.Contains(file));
            EXPECT_TRUE(log.Contains("kept aside"));
            // A later save writes a new list beside the kept one.
            FileMgr::Battles.push_back(Battle{});
            FileMgr::Fighters.push_back(Fighter{});
            EXPECT_TRUE(FileMgr::SaveBattleData());
            EXPECT_TRUE(FileMgr::SaveBattleRole());
            EXPECT_EQ(BrokenFiles(), std::vector<std::string>{file});
        }
    }
}

TEST_F(BrokenFilesTest, RepeatedBreakagesDoNotOverwriteEachOther) {
    Write("fighter.json", "[");
    FileMgr::LoadBattleRole();
    Write("fighter.json", "]");
    FileMgr::LoadBattleRole();
    // Both copies are kept (same folder when within the same second).
    EXPECT_EQ(BrokenFiles().size(), 2u);
}

TEST(SaveFolderText, StripWhitespaceRemovesAsciiAndUnicodeSpaces) {
    EXPECT_EQ(SaveFolder::StripWhitespace(" [ {\"name\" :\t\"铁 剑\u3000一\"}\r\n]\u00A0"), "[{\"name\":\"铁剑一\"}]");
}

// Every white-space character goes, wherever it stands in a long text (the
// text is read eight bytes at a time); characters next to them in the code
// tables stay.
TEST(SaveFolderText, StripWhitespaceFindsEachSpaceAtEveryPlace) {
    const char* white[] = {"\t", "\n", "\v", "\f", "\r", " ", "\u0085", "\u00A0", "\u1680", "\u2000",
                           "\u2005", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
    const char* kept[] = {"\u0084", "\u00A1", "\u1681", "\u200B", "\u2027", "\u202A", "\u2030",
                          "\u205E", "\u2060", "\u3001", "\u00C2", "!", "~", "\x7F"};
    for (size_t lead = 0; lead < 18; ++lead) {
        const std::string before(lead, 'a');
        for (const char* w : white) {
            SCOPED_TRACE(std::to_string(lead) + " " + w);
            EXPECT_EQ(SaveFolder::StripWhitespace(before + w + "bcdefghijklmnop" + w), before + "bcdefghijklmnop");
        }
        for (const char* k : kept) {
            const std::string text = before + k + "bcdefghij" + k;
            EXPECT_EQ(SaveFolder::StripWhitespace(text), text) << lead << " " << k;
        }
    }
}

// The strip that also checks UTF-8 (the hall-of-fame files): the same text
// for a good one, and false for a broken sequence wherever it stands, also
// right after white space or cut off at the end.
TEST(SaveFolderText, StripOfUtf8RefusesEveryBrokenSequence) {
    const char* broken[] = {"\xFF", "\x80", "\xC0\xAF", "\xC2", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE8\x8B"};
    for (size_t lead = 0; lead < 18; ++lead) {
        const std::string before(lead, 'a');
        const std::string good = before + " 英雄\u3000x\t" + std::string(20, 'b') + "\u00A0末";
        std::string text = good;
        ASSERT_TRUE(SaveFolder::StripWhitespaceOfUtf8(text)) << lead;
        EXPECT_EQ(text, SaveFolder::StripWhitespace(good)) << lead;
        for (const char* b : broken) {
            for (const std::string& bad : {before + b + "cdefghijklmnopqrs", before + " " + b + "x", before + b}) {
                std::string t = bad;
                EXPECT_FALSE(SaveFolder::StripWhitespaceOfUtf8(t)) << lead << " " << b;
            }
        }
    }
}

}  // namespace
