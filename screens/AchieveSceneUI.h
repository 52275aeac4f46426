#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The achievement list (template "achieve scene"): one row per achievement.
class AchieveSceneUI : public engine::Component {
public:
    static engine::Handle<AchieveSceneUI> instance;
    static AchieveSceneUI* GetMe() { return instance.get(); }

    void Awake() override;
    // Rebuilds the rows, in the stored order of the achievement progress.
    void UpdateScene();
};
