#pragma once
#include <functional>
#include <string>

#include "core/startup/MonoSingleton.h"

// The persistent object "AndroidCall" that the host activity answers to: it
// takes the host's messages once per frame and hands a granted permission
// key to the hub.  isOpen is set while a request waits for its answer.
class AndroidCall : public MonoSingleton<AndroidCall> {
public:
    static inline bool isOpen = false;
    // A request the host has not answered after this long (unscaled seconds)
    // is given up, so that later taps ask again.
    static constexpr float kAnswerSeconds = 30.0f;

    // The hub's operation for a granted key (the hub cannot be included here).
    static std::function<void(const std::string& key)>& HubCallback();

    // Marks a request as sent (isOpen, the answer clock from zero).
    static void Opened();
    // The host's answer: the key in decimal when granted, or "no".
    void Callback(const std::string& msg);
    void Update() override;

private:
    static inline float waited_ = 0;
};
