#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button: onClick runs its listeners on a click while interactable.
// Templates give listeners as {"target": path, "method": name} (a method
// registered with ENGINE_REGISTER_METHOD on a component of the target).
class Button : public Selectable {
public:
    Event<> onClick;

    // Runs the click as if the player had clicked (when interactable).
    void Press();
    void OnPointerClick(PointerEventData&) override;
    void Fields(FieldReader& f) override;
};

}  // namespace engine
