#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Toggle;
}

// The auto-fight overlay ("auto fight"), open while auto fight is on: its
// toggle "center/Toggle" keeps the profile's auto-fight choice, and its badge
// "center/Image", shown while that choice is on, turns auto fight off when
// clicked (AutoFightImage).
class AutoFightUI : public engine::Component {
public:
    bool _isOpen = false;
    engine::Handle<engine::Toggle> toggle;

    void Awake() override;
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool value);
};

// The overlay's badge: a click ends auto fight and closes the overlay.
class AutoFightImage : public engine::Component {
public:
    void OnPointerClick(engine::PointerEventData&) override;
};
