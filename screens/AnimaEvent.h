#pragma once
#include "engine/Component.h"

// Sits on an animated element inside a popup template; its animation calls
// these by name at its events.
class AnimaEvent : public engine::Component {
public:
    // Removes the whole popup: the object two levels above this element.
    void End();
    // Freezes the animation on this element (its speed becomes 0).
    void Stop();
};
