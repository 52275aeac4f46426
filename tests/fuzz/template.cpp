// A fuzzed template, built under the canvas of a bare scene.  A template that
// builds is written again from its parsed form and must build the same tree.
#include <cstdint>
#include <string>

#include "core/state/FileMgr.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScriptDriver.h"
#include "engine/Template.h"
#include "engine/json/Json.h"
#include "tests/fuzz/FuzzSupport.h"
#include <nlohmann/json.hpp>

namespace {

std::string g_dir;

// The tree the template builds under a fresh canvas; empty when it does not build.
std::string Build(const std::string& text) {
    fuzz::WriteFile(g_dir + "/Profabs/fuzz.json", text);
    engine::Resources::ClearCache();
    // Screens act on the game's state when they wake (a test template starts
    // a run, the run-end screen books it): every build starts with none.
    FileMgr::GameData.reset();
    FileMgr::Battles.clear();
    FileMgr::Fighters.clear();
    engine::Scene scene;
    engine::App::BuildBareScene();
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    fuzz::Check(canvas != nullptr, "the bare scene has its canvas");
    engine::GameObject* obj = engine::Instantiate("Profabs/fuzz", canvas);
    return obj ? engine::ScriptDriver::Tree(obj) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    g_dir = fuzz::ScratchDir("template");
    engine::Resources::AddSearchDir(g_dir);
    if (fuzz::SeedDir()) {
        // The shipped templates and the test templates.
        for (const std::string& root : {fuzz::SourceDir() + "/assets/Resources/Profabs",
                                       fuzz::SourceDir() + "/tests/e2e/Resources/Profabs"}) {
            for (const auto& entry : std::filesystem::directory_iterator(root))
                if (entry.path().extension() == ".json")
                    fuzz::WriteSeed(entry.path().filename().string(), fuzz::ReadFile(entry.path().string()));
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string tree = Build(text);
    if (tree.empty()) return 0;
    json::Document doc;
    fuzz::Check(!doc.Parse(text), "a template that builds parses");
    const std::string written = doc.root().raw().dump();
    const std::string again = Build(written);
    fuzz::Check(again == tree, "the written template builds the same tree", tree + "\n---\n" + again);
    return 0;
}
