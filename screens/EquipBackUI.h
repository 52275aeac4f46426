#pragma once
#include "engine/Component.h"

// The bag area of the backpack screen ("center/equips_overtake"): notes on the
// screen whether the pointer is over it.
class EquipBackUI : public engine::Component {
public:
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};
