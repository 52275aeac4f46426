#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class BattleUI;

// The hall of fame (template "winner scene"): one row per stored hero, or the
// hint "center/tishi" when there is none.
//
// Only the rows in sight exist: the list keeps as many row objects as the
// viewport shows (and one more), fills them with the heroes at the scroll
// position and pads the list's layout above and below them so the list has
// the height (and the scroll range) of all its rows.
class RongyuUI : public engine::Component {
public:
    static engine::Handle<RongyuUI> _instance;
    static RongyuUI* GetMe() { return _instance.get(); }

    void Awake() override;
    void Update() override;
    // Rebuilds the rows from FileMgr::Battles.
    void UpdateScene();

    // The first hero shown and how many rows exist (for tests).
    int FirstShown() const { return first_; }
    int ShownCount() const { return static_cast<int>(rows_.size()); }

private:
    // Rows for the heroes at the current scroll position; refills only the
    // rows whose hero changed.
    void ShowRowsInSight();

    std::vector<engine::Handle<BattleUI>> rows_;  // in list order, heroes first_ ...
    int first_ = 0;
    int padTop_ = -1, padBottom_ = 0;  // the template's padding, read once
    float rowStride_ = 0;              // row height plus spacing, canvas units
};
