#pragma once
#include "engine/Component.h"

// A board slot ("Hero group" or "Enemy group" child named by its position):
// a press shows the combatant standing there in its panel; while the pointer
// rests on it, it is the roster's Target, where a released card is cast.
class ChooseUI : public engine::Component {
public:
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};
