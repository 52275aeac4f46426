#include <iostream>

#include "core/GameVersion.h"
#include "engine/App.h"
#include "tools/DataCheck.h"

int main(int argc, char** argv) {
    engine::App::SetVersion(core::GameVersionText());
    engine::App::AddMode("--check-data", "check the configuration tables and exit (non-zero on a problem)",
                         [](engine::App&) { return DataCheck::Main(std::cout); });
    engine::App app;
    return app.Run(argc, argv);
}
