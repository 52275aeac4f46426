#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The fight screen, component of the template "Battle scene".  Only the two
// statics that other screens read live here so far; the screen itself (set-up,
// the per-frame loop, the end of a fight) is added with the fight.
class FightScene : public engine::Component {
public:
    // The fight screen; "a fight screen exists" means this handle is alive.
    // It keeps pointing at nothing once the screen has been destroyed.
    static engine::Handle<FightScene> _instance;
    // Auto fight: the hero picks its own cards.  Program-wide, off at start.
    static bool AutoFight;

    static FightScene* GetMe() { return _instance.get(); }

    void Awake() override { _instance = this; }
    // True while a fight screen object is alive.
    static bool Exists() { return _instance.alive(); }
};
