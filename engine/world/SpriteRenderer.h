#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A picture in the world, drawn through the camera. Its size is the
// picture's pixels / pixelsPerUnit world units (or `size` when set) times the
// object's scale, around the pivot: a left-pivot bar scaled (f, 1, 1) shows
// the share f from its left end.
class SpriteRenderer : public Component {
public:
    std::string sprite;               // resource name; "" draws a plain box in the colour
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;             // higher is drawn later (on top)
    Vector2 pivot{0.5f, 0.5f};        // fraction of the picture, (0, 0) = lower left
    float pixelsPerUnit = 100;
    Vector2 size{0, 0};               // world size before scale; (0, 0) = from the picture
    // A dial: with a value of 0..1 a plain box (no sprite) draws instead the
    // sector of the disc inside it, from twelve o'clock clockwise, that
    // covers this share of the turn; negative draws the box.
    float disc = -1;

    void Fields(FieldReader& f) override;
};

}  // namespace engine
