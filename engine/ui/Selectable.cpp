#include "engine/ui/Selectable.h"

#include "engine/FieldReader.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::Fields(FieldReader& f) { f("interactable", interactable); }

}  // namespace engine
