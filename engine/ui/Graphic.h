#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Base of the drawn UI widgets (image, raw image, text): a colour and whether
// pointer hit tests see it.  fadeAlpha multiplies the colour's alpha when
// drawn (a toggle's check mark uses it to hide).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    float fadeAlpha = 1;

    void Fields(FieldReader& f) override;
};

}  // namespace engine
