#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Template.h"

// Picture and template names may come from saves and tables: only names
// below the resource folders are looked up.
TEST(ResourcePath, OnlyNamesBelowTheResourceFolders) {
    struct Case {
        std::string path;
        bool safe;
    } cases[] = {
        {"Image/hero_1", true},     {"Profabs/start scene", true}, {"Image/a:b", true},
        {"", false},                {"/etc/passwd", false},        {"Image/../../x", false},
        {"Image\\hero_1", false},   {"C:/Windows/x", false},       {"c:x", false},
        {std::string("Image/a\0b", 9), false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Resources::IsSafePath(c.path), c.safe) << c.path;
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Exists("Image\\hero_1"));
    EXPECT_TRUE(log.Contains("resource path refused: Image\\hero_1"));
}

// Answers are kept per name until the search folders change or the cache is
// cleared; a refused name is logged every time it is asked for.
TEST(ResourcePath, AnswersLastUntilTheFoldersChange) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorbant-resources-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Image");
    engine::Resources::AddSearchDir(dir.string());
    EXPECT_FALSE(engine::Resources::Exists("Image/late"));
    std::ofstream(dir / "Image" / "late.png") << "x";
    engine::Resources::ClearCache();
    EXPECT_TRUE(engine::Resources::Exists("Image/late"));
    fs::remove(dir / "Image" / "late.png");
    engine::Resources::ClearSearchDirs();
    EXPECT_FALSE(engine::Resources::Exists("Image/late"));
    {
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::Exists("../x"));
        EXPECT_TRUE(log.Contains("resource path refused: ../x"));
    }
    engine::LogCapture again;
    EXPECT_FALSE(engine::Resources::Exists("../x"));
    EXPECT_TRUE(again.Contains("resource path refused: ../x"));
    fs::remove_all(dir);
}
