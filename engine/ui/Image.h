#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite by resource name ("" draws a plain rectangle in the colour), with
// a fill amount for filled images (bars, cool-down circles).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float v);
    void Fields(FieldReader& f) override;
};

// A picture made at run time (a QR code, a camera frame): RGBA pixels.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4 bytes, rows from the top
    unsigned revision = 0;            // bumped when the pixels change
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    std::string textureName;  // a picture resource, when no texture is set
    Rect uvRect{0, 0, 1, 1};

    void Fields(FieldReader& f) override;
};

}  // namespace engine
