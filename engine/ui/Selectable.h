#pragma once
#include "engine/Component.h"

namespace engine {

// Base of the widgets a player works (button, toggle, slider, input field).
// A widget under a canvas group that is not interactable does not react.
class Selectable : public Component {
public:
    bool interactable = true;
    // interactable here and in every enclosing canvas group.
    bool IsInteractable() const;
    void Fields(FieldReader& f) override;
};

}  // namespace engine
