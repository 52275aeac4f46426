#include <iostream>

#include "app/FirstScene.h"
#include "battle/FightSimulator.h"
#include "core/config/JsonDataMgr.h"
#include "combat/SkillMgr.h"
#include "core/startup/GameMgr.h"
#include "core/startup/GameVersion.h"
#include "engine/App.h"
#include "tools/datacheck/DataCheck.h"

int main(int argc, char** argv) {
    engine::App::SetVersion(core::GameVersionText());
    engine::App::AddMode("--check-data", "check the configuration tables and exit (non-zero on a problem)",
                         [](engine::App&) { return DataCheck::Main(std::cout); });
    engine::App::AddMode(
        "--simulate-fight",
        "GROUP|all [--hero NAME|all] [--level N] [--difficulty D] [--fights N] [--log]: play headless fights and exit",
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
    engine::App::SetSceneBuilder(BuildFirstScene);
    engine::App app;
    int rc = app.Run(argc, argv);
    // A table that could not be read ends the start-up: exit non-zero.
    if (rc == 0 && GameMgr::StartupFailed()) rc = 1;
    return rc;
}
