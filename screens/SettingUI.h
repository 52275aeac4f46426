#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Slider;
}

// The settings panel (template "setting scene"): sound-effect and music
// volumes, kept in the profile when the panel closes.
class SettingUI : public engine::Component {
public:
    engine::Handle<engine::Slider> _audio;  // "center/Image/effect"
    engine::Handle<engine::Slider> _music;  // "center/Image/music"

    void Awake() override;
    void Exit();
};
