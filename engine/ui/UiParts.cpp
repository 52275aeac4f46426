/*
 * Fills the per-class table that UiPartsOf reads, casting one component to each base and storing
 * the bits by class number.
 */
#include "engine/ui/UiParts.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace detail {

std::vector<int> uiPartsByClass;

unsigned FindUiParts(Component* c) {
    const std::size_t id = std::size_t(c->ClassId());
    // New places hold -1, not yet found; a class with no part stores 0 and is not searched again.
    if (id >= uiPartsByClass.size()) uiPartsByClass.resize(id + 1, -1);
    unsigned found = 0;
    if (ComponentCast<CanvasGroup>(c)) found |= kCanvasGroupPart;
    if (ComponentCast<RectMask2D>(c)) found |= kRectMaskPart;
    if (ComponentCast<Graphic>(c)) found |= kGraphicPart;
    if (ComponentCast<GridLayoutGroup>(c)) found |= kGridGroupPart;
    if (ComponentCast<HorizontalOrVerticalLayoutGroup>(c)) found |= kLineGroupPart;
    uiPartsByClass[id] = int(found);
    return found;
}

}  // namespace detail
}  // namespace engine
