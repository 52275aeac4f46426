#pragma once
#include <string>

#include "engine/Component.h"

// One achievement row (template "achieve"): name, description, progress and
// the claim button, whose reward is one permanent card unlock.
class AchieveUI : public engine::Component {
public:
    std::string _key;

    void Awake() override;
    void UpdateUi(const std::string& key);
    void OnReward();
};
