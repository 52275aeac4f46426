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
    // True while no other screen lies over this one on the canvas: no later
    // active sibling of the screen's object under "Canvas" (the toast does
    // not count).  Screens whose Back acts only when nothing covers them (a
    // box, a panel or a picker that does not hear Back itself) ask it.
    static bool Uncovered(engine::Component* screen);
    // Forgets every listener (tests).
    static void Reset();
};
