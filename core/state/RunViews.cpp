/*
 * Passes toasts and sounds to the plugged-in hooks; a toast is logged in any case, a sound only
 * when no hook takes it.
 */
#include "core/state/RunViews.h"

#include "engine/Log.h"

void RunViews::Toast(const std::string& text) {
    engine::Log::Info("toast: " + text);
    if (Toast_()) Toast_()(text);
}

void RunViews::PlaySound(const std::string& key) {
    if (Sound_()) {
        Sound_()(key);
        return;
    }
    engine::Log::Info("sound: " + key);
}

void RunViews::Reset() {
    Player_() = nullptr;
    Map_() = nullptr;
    Toast_() = nullptr;
    Sound_() = nullptr;
    Challenge_() = nullptr;
}
