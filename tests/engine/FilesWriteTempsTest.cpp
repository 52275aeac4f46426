/*
 * Checks writing in two steps: WriteTemps puts each text in a temporary file beside its target,
 * and CommitTemp then turns it into the real file, so a failed write leaves the real files as they
 * were.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/Files.h"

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

}  // namespace
