#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {

TEST(FilesWriteTemps, WritesAllOrLeavesNothing) {
    char tmpl[] = "/tmp/quorbant-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::vector<std::pair<std::string, std::string>> files = {
        {dir + "/a.txt", "alpha"}, {dir + "/b.txt", "beta"}, {dir + "/c.txt", "甲乙"}};

    ASSERT_TRUE(engine::Files::WriteTemps(files));
    for (const auto& [path, text] : files) {
        EXPECT_EQ(engine::Files::ReadText(engine::Files::TempPathFor(path)), text);
        EXPECT_FALSE(engine::Files::Exists(path));
        ASSERT_TRUE(engine::Files::CommitTemp(path));
        EXPECT_EQ(engine::Files::ReadText(path), text);
    }

    // A failure at the second file removes the temporary file of the first.
    int calls = 0;
    // The hook decides whether a write may go on. It lets the first through and fails the second;
    // the third is never tried, so the count stays at 2.
    engine::Files::SetWriteHook([&](const std::string&) { return ++calls != 2; });
    EXPECT_FALSE(engine::Files::WriteTemps(files));
    // The hook is static and refers to the local counter, so it must be cleared before the test
    // returns.
    engine::Files::SetWriteHook(nullptr);
    EXPECT_EQ(calls, 2);
    for (const auto& [path, text] : files) {
        EXPECT_FALSE(engine::Files::Exists(engine::Files::TempPathFor(path)));
        EXPECT_EQ(engine::Files::ReadText(path), text);  // the committed files stay
    }
    std::filesystem::remove_all(dir);
}

// A write the system refuses is logged with the system's own reason, by the
// single write and by the batch alike, and leaves no temporary file.
TEST(FilesWriteTemps, AFailedWriteNamesTheCause) {
    char tmpl[] = "/tmp/quorbant-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    namespace fs = std::filesystem;
    // The temporary file of full.txt is a link to a device that is always full.
    const std::string full = dir + "/full.txt";
    const std::string missing = dir + "/no-such-folder/a.txt";
    struct Case {
        const char* what;
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {"a full disk", full, "write failed: " + full + ".tmp: no space left on device"},
        {"a missing folder", missing, "cannot open for writing: " + missing + ".tmp: no such file or directory"},
    };
    for (const Case& c : cases) {
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", batch" : ", single"));
            std::error_code ec;
            fs::create_symlink("/dev/full", engine::Files::TempPathFor(full), ec);
            ASSERT_FALSE(ec) << ec.message();
            engine::LogCapture log;
            const bool ok = batch ? engine::Files::WriteTemps({{dir + "/first.txt", "first"}, {c.path, "text"}})
                                  : engine::Files::WriteTemp(c.path, "text");
            EXPECT_FALSE(ok);
            EXPECT_TRUE(log.Contains(c.line)) << log.Text();
            EXPECT_FALSE(fs::exists(fs::symlink_status(engine::Files::TempPathFor(c.path))));
            EXPECT_FALSE(engine::Files::Exists(engine::Files::TempPathFor(dir + "/first.txt")));
            fs::remove(engine::Files::TempPathFor(full), ec);
        }
    }
    EXPECT_TRUE(fs::exists("/dev/full"));
    fs::remove_all(dir);
}

}  // namespace
