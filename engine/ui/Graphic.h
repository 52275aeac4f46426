#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Base of the drawn UI widgets (image, raw image, text): a colour and whether
// pointer hit tests see it.  fadeAlpha multiplies the colour's alpha when
// drawn (a toggle's check mark uses it to hide); stateTint multiplies the
// colour as a button or toggle shows its state (normal, under the pointer,
// pressed, disabled), leaving `color` to the game.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    float fadeAlpha = 1;
    Color stateTint = Color::white();

    // The colour drawn: color times stateTint.
    Color DrawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }

    void Fields(FieldReader& f) override;
};

}  // namespace engine
