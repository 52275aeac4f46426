#include <gtest/gtest.h>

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
