#pragma once
#include "engine/Component.h"

// The device's Back key.  Screens act when it is released, and one release
// belongs to one screen only: the topmost screen that listens (the one drawn
// last).  Without this a single press on a node screen would close it and
// also reach the map below, which opens its quit box.
//
// A screen calls Listen once (when created or enabled) and asks Released
// from its per-frame handler.
class BackKey {
public:
    // Registers the component as a listener; listeners that are destroyed or
    // disabled drop out by themselves.
    static void Listen(engine::Component* screen);
    // True in the frame the Back key is released, for the topmost live,
    // enabled listener only, and for it once per release.
    static bool Released(engine::Component* screen);
    // Forgets every listener (tests).
    static void Reset();
};
