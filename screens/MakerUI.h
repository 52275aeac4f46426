#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The credits page (template "game maker"): scrolls up one unit a frame and
// grants one permanent card unlock the first time it reaches its end.
class MakerUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> _content;  // "center/Scroll View/Viewport/Content"

    void Awake() override;
    void Update() override;
    // Called every frame once the end is reached.
    void End();
};
