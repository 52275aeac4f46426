/*
 * Reads the settings that drawn widgets share from field data.
 */
#include "engine/ui/Graphic.h"

#include "engine/FieldReader.h"

namespace engine {

void Graphic::Fields(FieldReader& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

}  // namespace engine
