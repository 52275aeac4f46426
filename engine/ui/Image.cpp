/*
 * Loads the settings of sprite and run-time pictures on top of the shared graphic ones. Enumerated
 * settings are given by name, and an unknown name is reported while the earlier value stays.
 */
#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);
ENGINE_REGISTER_COMPONENT(RawImage);

// Code that writes the public fillAmount directly bypasses this clamp.
void Image::SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }

void Image::Fields(FieldReader& f) {
    Graphic::Fields(f);
    f("sprite", sprite);
    std::string s;
    if (f("imageType", s)) {
        if (s == "Simple") type = Type::Simple;
        else if (s == "Sliced") type = Type::Sliced;
        else if (s == "Tiled") type = Type::Tiled;
        else if (s == "Filled") type = Type::Filled;
        else f.Problem("imageType", "is not Simple, Sliced, Tiled or Filled");
    }
    if (f("fillMethod", s)) {
        if (s == "Horizontal") fillMethod = FillMethod::Horizontal;
        else if (s == "Vertical") fillMethod = FillMethod::Vertical;
        else if (s == "Radial90") fillMethod = FillMethod::Radial90;
        else if (s == "Radial180") fillMethod = FillMethod::Radial180;
        else if (s == "Radial360") fillMethod = FillMethod::Radial360;
        else f.Problem("fillMethod", "is not a fill method");
    }
    f("fillOrigin", fillOrigin);
    // Loaded values get the same clamp as the setter, so 1.5 becomes 1.
    if (f("fillAmount", fillAmount)) fillAmount = Mathf::Clamp01(fillAmount);
    f("fillClockwise", fillClockwise);
    f("preserveAspect", preserveAspect);
}

void RawImage::Fields(FieldReader& f) {
    Graphic::Fields(f);
    // Only the resource name comes from the fields; the texture pointer is left for code to set.
    f("texture", textureName);
}

}  // namespace engine
