#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The hall of fame (template "winner scene"): one row per stored hero, or the
// hint "center/tishi" when there is none.
class RongyuUI : public engine::Component {
public:
    static engine::Handle<RongyuUI> _instance;
    static RongyuUI* GetMe() { return _instance.get(); }

    void Awake() override;
    // Rebuilds the rows from FileMgr::Battles.
    void UpdateScene();
};
