/*
 * Registers SpriteRenderer as a component and hands each of its public settings to a field reader
 * under the member's own name.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldReader& f) {
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
    f("sortingOrder", sortingOrder);
    f("pivot", pivot);
    f("pixelsPerUnit", pixelsPerUnit);
    f("size", size);
    f("disc", disc);
}

}  // namespace engine
