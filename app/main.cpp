#include "core/GameVersion.h"
#include "engine/App.h"

int main(int argc, char** argv) {
    engine::App::SetVersion(core::GameVersionText());
    engine::App app;
    return app.Run(argc, argv);
}
