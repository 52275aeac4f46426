/*
 * Reduces source paths and quoted includes to layer names and looks each pair up in a table of
 * forbidden directions. Violation makes that decision and returns its answer as text, so an empty
 * string means the include is allowed. One test feeds it fixed path pairs to prove the table
 * itself; the other walks the real source folders, passes each quoted include through the same
 * function and reports the offenders. The checks work on text alone, so no include is resolved to
 * a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// Layers only look down: engine/ -> core/config, core/state, core/startup ->
// combat/, services/ -> battle/, screens/ -> core/hub/ -> app/ (and tools/).
// This test reads every quoted include of the game's sources and fails on one
// that looks up.  docs/architecture.md describes the layers.

namespace {

// The layer folder of a source path: "core/state" for core/state/FileMgr.h,
// "combat" for combat/BaseRole.h.
std::string LayerOf(std::string_view path) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return {};
    std::string top(path.substr(0, slash));
    if (top != "core") return top;
    // The layers of core are one level deeper, so the name runs to the second slash:
    // core/state/FileMgr.h has slashes at 4 and 10, and the first 10 characters give core/state.
    auto next = path.find('/', slash + 1);
    return next == std::string_view::npos ? top : std::string(path.substr(0, next));
}

struct Rule {
    const char* layer;
    // "*" alone: nothing outside the layer's own folder; otherwise the layers it must not include.
    std::vector<const char*> mayNotInclude;
};

// A row bans only what it names; nothing is inferred from another row. A new layer must therefore
// be added to the row of each layer that may not see it, and its top folder to the list in
// TheSourcesOnlyLookDown.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"engine", {"*"}},
        {"core/config",
         {"core/state", "core/startup", "core/hub", "combat", "battle", "screens", "services", "app", "tools"}},
        {"core/state", {"core/startup", "core/hub", "combat", "battle", "screens", "services", "app", "tools"}},
        // The hub hands the start-up its title (core/hub/ServiceHooks.cpp).
        {"core/startup", {"core/hub", "combat", "battle", "screens", "services", "app", "tools"}},
        {"combat", {"core/hub", "battle", "screens", "services", "app", "tools"}},
        {"battle", {"app", "tools"}},
        {"screens", {"app", "tools"}},
        // The hub hands the services its toast and wait box (core/hub/ServiceHooks.cpp).
        {"services", {"core/hub", "combat", "battle", "screens", "app", "tools"}},
        {"core/hub", {"app", "tools"}},
    };
    return rules;
}

// Why the include breaks the layers ("" when it does not).
std::string Violation(std::string_view file, std::string_view include) {
    const std::string from = LayerOf(file), to = LayerOf(include);
    // An include without a folder has no layer and passes. Returning here for the same layer also
    // lets the "*" of engine match everything that is left without banning engine's own headers.
    if (to.empty() || to == from) return {};
    for (const Rule& r : Rules()) {
        if (from != r.layer) continue;
        for (const char* banned : r.mayNotInclude)
            if (std::string_view(banned) == "*" || to == banned)
                return std::string(file) + " includes " + std::string(include) + ": " + from + "/ may not include " +
                       to + "/";
    }
    // Reached when no ban matched, or when the including layer has no row, as with app and tools.
    return {};
}

// The quoted includes of a file.
std::vector<std::string> IncludesOf(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto at = line.find_first_not_of(" \t");
        // The first character that is not a blank must start the directive, so an include behind
        // // is ignored.
        if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
        auto open = line.find('"', at);
        // Angle-bracket includes have no quote; the missing position is carried on and the line is
        // skipped.
        auto close = open == std::string::npos ? open : line.find('"', open + 1);
        // For #include "a/b.h" the quotes are at 9 and 15, so 5 characters are taken from position
        // 10.
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

}  // namespace

TEST(IncludeLayers, TheRulesCatchALookUp) {
    struct Case {
        const char* file;
        const char* include;
        bool breaks;
    } cases[] = {
        {"engine/Template.cpp", "engine/json/Json.h", false},
        {"engine/Template.cpp", "core/config/JsonDataMgr.h", true},
        {"engine/ui/Button.cpp", "tools/datacheck/DataCheck.h", true},
        {"combat/BaseRole.cpp", "core/state/FileMgr.h", false},
        {"combat/BaseRole.cpp", "battle/FightScene.h", true},
        {"combat/BaseRole.cpp", "screens/MessageBoxUI.h", true},
        {"combat/BaseRole.cpp", "services/MusicMgr.h", true},
        {"core/state/FileMgr.cpp", "core/config/JsonDataMgr.h", false},
        {"core/state/FileMgr.cpp", "screens/MessageBoxUI.h", true},
        {"core/state/FileMgr.cpp", "combat/BaseRole.h", true},
        {"core/config/JsonDataMgr.cpp", "core/state/FileMgr.h", true},
        {"core/startup/GameMgr.cpp", "battle/FightScene.h", true},
        {"core/startup/GameMgr.cpp", "core/hub/SceneMgr.h", true},
        {"core/hub/SceneMgr.cpp", "screens/MessageBoxUI.h", false},
        {"core/hub/SceneMgr.cpp", "battle/FightScene.h", false},
        {"screens/MessageBoxUI.cpp", "core/hub/SceneMgr.h", false},
        {"services/MusicMgr.cpp", "app/FirstScene.h", true},
        {"services/AdMgr.cpp", "core/hub/SceneMgr.h", true},
        {"services/AdMgr.cpp", "screens/MessageBoxUI.h", true},
        {"services/MusicMgr.cpp", "combat/BaseRole.h", true},
        {"screens/MessageBoxUI.cpp", "services/MusicMgr.h", false},
        {"app/main.cpp", "tools/datacheck/DataCheck.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!Violation(c.file, c.include).empty(), c.breaks) << c.file << " -> " << c.include;
}

TEST(IncludeLayers, TheSourcesOnlyLookDown) {
    namespace fs = std::filesystem;
    const fs::path root = QUORBANT_SOURCE_DIR;
    int files = 0;
    for (const char* folder : {"engine", "core", "combat", "battle", "screens", "services", "app", "tools"}) {
        std::error_code ec;
        if (!fs::is_directory(root / folder, ec)) continue;
        // The error_code forms end the walk of this folder on a failure instead of throwing.
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.extension() != ".cpp" && p.extension() != ".h") continue;
            ++files;
            // LayerOf needs a path that starts at the layer folder and uses forward slashes on
            // every platform.
            const std::string rel = fs::relative(p, root).generic_string();
            for (const std::string& inc : IncludesOf(p)) {
                std::string why = Violation(rel, inc);
                EXPECT_TRUE(why.empty()) << why;
            }
        }
    }
    // Missing folders are skipped above, so a wrong root would otherwise pass without checking a
    // single file.
    EXPECT_GT(files, 0) << "no sources under " << root;
}
