#include <iostream>

#include "app/FirstScene.h"
#include "services/AndroidCall.h"
#include "battle/FightSimulator.h"
#include "core/config/JsonDataMgr.h"
#include "combat/SkillMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/startup/GameMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SceneGameData.h"
#include "engine/Log.h"
#include "core/startup/GameVersion.h"
#include "engine/App.h"
#include "tools/datacheck/DataCheck.h"

namespace {

// --fight GROUP [--hero NAME]: a node fight against a monster group with a
// fresh hero instead of the title, for trying the fight screen.  The words are
// taken out of the command line; the rest goes to the engine.
std::vector<char*> TakeFightOption(int argc, char** argv) {
    std::vector<char*> rest;
    std::string group, hero = "h_1";
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fight" && i + 1 < argc) {
            group = argv[++i];
        } else if (a == "--hero" && i + 1 < argc && !group.empty()) {
            hero = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (group.empty()) return rest;
    GameMgr::SetFirstScreen([group, hero] {
        if (!JsonDataMgr::GetMonsterGroupConfigByName(group) || !JsonDataMgr::GetRoleDataByName(hero)) {
            engine::Log::Error("--fight: no monster group " + group + " or no hero " + hero);
            SceneMgr::LoginScene();
            return;
        }
        if (!FileMgr::GameData) FileMgr::NewGameData();
        FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), hero);
        SceneGameData node;
        node.type = "common";
        node.scene = group;
        node.monsterLevel = 1000;  // the monsters take the levels the hero's level gives them
        // A training fight: a win leaves the run's node queue alone.
        SceneMgr::FightScene(node, true, false, false, false);
    });
    return rest;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = TakeFightOption(argc, argv);
    argc = static_cast<int>(args.size());
    argv = args.data();
    engine::App::SetVersion(core::GameVersionText());
    engine::App::AddMode("--check-data", "check the configuration tables and exit (non-zero on a problem)",
                         [](engine::App&) { return DataCheck::Main(std::cout); });
    engine::App::AddMode(
        "--simulate-fight",
        "GROUP|all [--hero NAME|all] [--level N] [--difficulty D] [--fights N] [--first K] [--log]: play headless fights and exit",
        [](engine::App& app) {
            JsonDataMgr store;
            if (!store.Init()) {
                std::cout << store.LastError() << "\n";
                return 1;
            }
            SkillMgr::GetMe()->Init();
            const auto seed = app.options().seed ? *app.options().seed : 1;
            return FightSimulator::Main(app.options().modeArgs, seed, std::cout);
        });
    GameMgr::SetPositionTableStep([] { SkillMgr::GetMe()->Init(); });
    GameMgr::SetHostBridgeStep([] { AndroidCall::GetMe(); });
    engine::App::SetSceneBuilder(BuildFirstScene);
    engine::App app;
    int rc = app.Run(argc, argv);
    // A table that could not be read ends the start-up: exit non-zero.
    if (rc == 0 && GameMgr::StartupFailed()) rc = 1;
    return rc;
}
