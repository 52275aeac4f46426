#pragma once
#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

class SliderUI;

// The settlement after a node fight (template "exp"): pays the defeated
// group's gold and hero experience, counts the kills, animates the level bar
// and leads back to the map, or to the title after a loss.
class ExpUI : public engine::Component {
public:
    // The open settlement; empty once it is destroyed.
    static engine::Handle<ExpUI> _instance;
    static ExpUI* GetMe() { return _instance.get(); }
    static bool Exists() { return _instance.alive(); }

    engine::Handle<SliderUI> slider;  // "center/Slider"
    // Set from isLogin: the continue button leads to the title.
    bool _isWin = false;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    // Nothing outside a fight (no open fight screen).
    void UpdateUi(bool isWin, const SceneGameData& sceneGameData, bool isLogin);
    void OnContinue();

private:
    bool left_ = false;
};
