#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {

// Text in the world (names over combatants, floating numbers), drawn
// through the camera. A line is fontSize * characterSize / 10 world units
// high (times the object's scale); the anchor says which point of the text
// block sits at the object's position.
class TextMesh : public Component {
public:
    std::string text;                  // rich-text tags allowed
    int fontSize = 30;
    float characterSize = 0.1f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAnchor alignment = TextAnchor::MiddleCenter;  // only its left/centre/right part is used
    bool bold = false;
    int sortingOrder = 0;

    void Fields(FieldReader& f) override;
};

}  // namespace engine
