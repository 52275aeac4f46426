#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

// The title screen (template "start scene"): continue the saved run, start a
// new one, achievements, quit; settings, help and credits in the corner.
class LoginScene : public engine::Component {
public:
    static engine::Handle<LoginScene> instance;
    static LoginScene* GetMe() { return instance.get(); }

    engine::Handle<engine::Button> btn1;  // continue
    engine::Handle<engine::Button> btn2;  // new game
    engine::Handle<engine::Button> btn3;  // not wired
    engine::Handle<engine::Button> btn4;  // achievements
    engine::Handle<engine::Button> btn5;  // quit

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    // The Back key opens the quit box, as the quit button does.
    void Update() override;

    void Jixu();
    void Kaishi();
    void Zhizuo();
    // The quit box; its OK saves and quits.
    void Tuichu();
};
