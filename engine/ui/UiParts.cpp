#include "engine/ui/UiParts.h"

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

unsigned UiPartsOf(Component* c) {
    static std::vector<int> parts;  // by class number; -1 not yet found
    const std::size_t id = std::size_t(c->ClassId());
    if (id >= parts.size()) parts.resize(id + 1, -1);
    int& p = parts[id];
    if (p < 0) {
        unsigned found = 0;
        if (ComponentCast<CanvasGroup>(c)) found |= kCanvasGroupPart;
        if (ComponentCast<RectMask2D>(c)) found |= kRectMaskPart;
        if (ComponentCast<Graphic>(c)) found |= kGraphicPart;
        if (ComponentCast<GridLayoutGroup>(c)) found |= kGridGroupPart;
        if (ComponentCast<HorizontalOrVerticalLayoutGroup>(c)) found |= kLineGroupPart;
        p = int(found);
    }
    return unsigned(p);
}

}  // namespace engine
