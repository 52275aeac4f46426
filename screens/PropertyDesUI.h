#pragma once
#include "engine/Component.h"

// The static help panels ("question scene", "quality scene", "key scene"):
// their texts are in the templates; the button "center/close" removes the panel.
class PropertyDesUI : public engine::Component {
public:
    void Awake() override;
};
