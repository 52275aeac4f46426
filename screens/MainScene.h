#pragma once
#include "core/state/RunViews.h"
#include "engine/Component.h"
#include "engine/Object.h"

// The map screen, component of the template "main scene".  What the hub needs
// of it stands here: the one instance, the slot of the node card entered last
// and the set-up that runs after every switch to the map.  The screen's own
// content (hero panel, node cards, prayer, boss swap) comes with the map.
class MainScene : public engine::Component, public IRunMap {
public:
    static engine::Handle<MainScene> instance;
    static MainScene* GetMe() { return instance.get(); }

    // The slot of the node card entered last; the queue removes that node
    // once it is done.  0 on a new map.
    int curSceneId = 0;

    void Awake() override;
    // Runs after every switch to the map (a new map or the return from a fight).
    virtual void OnInit();

    // What the run operations ask of the map (RunViews).
    int CurSceneId() const override { return curSceneId; }
    // The HP and MP panel and the stamina text come with the map's hero panel.
    void UpdateHp() override {}
    void ShowTili(float /*tili*/) override {}
};
