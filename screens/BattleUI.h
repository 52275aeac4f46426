#pragma once
#include "core/state/Battle.h"
#include "engine/Component.h"

// One row of the hall of fame (template "winner"): the hero card of a stored
// hero and its buttons: share ("create"), challenge ("saoma"), delete.
class BattleUI : public engine::Component {
public:
    int _id = -1;    // index in FileMgr::Battles when the row was built
    Battle _battle;  // that hero

    void Awake() override;
    void UpdateUi(int id);
    void Create();
    void Saoma();
    void Delete();
};
