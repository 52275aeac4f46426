#pragma once
namespace engine {
class App;
}

// Builds the first scene from its description (Resources/Scenes/first scene):
// the description's top-level objects become the scene's root objects.
void BuildFirstScene(engine::App& app);
