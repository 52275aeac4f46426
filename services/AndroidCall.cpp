/*
 * Each frame Update first handles the host's messages, which may end a wait through Callback, and
 * only then advances the clock of a request still open. Opened starts that wait.
 */
#include "services/AndroidCall.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/HostBridge.h"

ENGINE_REGISTER_COMPONENT(AndroidCall);

std::function<void(const std::string&)>& AndroidCall::HubCallback() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void AndroidCall::Opened() {
    isOpen = true;
    waited_ = 0;
}

void AndroidCall::Callback(const std::string& msg) {
    engine::Log::Info("AndroidCall Callback:" + msg);
    // Cleared before the hook runs, so a hook that calls Opened again keeps its new wait.
    isOpen = false;
    if (msg == "no") return;
    if (HubCallback()) HubCallback()(msg);
}

void AndroidCall::Update() {
    for (const auto& m : engine::HostMessages::Take("AndroidCall")) {
        if (m.method == "Callback")
            Callback(m.text);
        else
            engine::Log::Error("AndroidCall: no method " + m.method);
    }
    if (!isOpen) return;
    waited_ += engine::Time::unscaledDeltaTime();
    if (waited_ >= kAnswerSeconds) {
        engine::Log::Error("AndroidCall: the host did not answer the permission request; it is given up");
        isOpen = false;
    }
}
