#include "app/FirstScene.h"

#include "core/startup/GameMgr.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace {
const char* kFirstScene = "Scenes/first scene";
}

void BuildFirstScene(engine::App&) {
    // Every object of the description exists before any component wakes, so
    // the start-up component finds the whole scene in place.
    engine::GameObject* holder = engine::Instantiate(kFirstScene);
    if (!holder) {
        engine::App::BuildBareScene();
        GameMgr::MarkStartupFailed("");  // the template loader has logged why, in one line
        return;
    }
    for (engine::GameObject* child : holder->Children()) child->SetParent(nullptr, false);
    engine::Destroy(holder);
}
