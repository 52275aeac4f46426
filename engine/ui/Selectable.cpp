/*
 * Works out a widget's state in each late update and writes the matching colour to the stateTint
 * of its tint graphic. CurrentState asks IsInteractable first and then the pointer of the active
 * scene. IsInteractable and TintTarget both lean on Refresh, which keeps what the tree search
 * found until the tree generation moves on, so a change to the tree is seen here only once that
 * generation differs.
 */
#include "engine/ui/Selectable.h"

#include "engine/FieldReader.h"
#include "engine/InputRouter.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void Selectable::Refresh() const {
    if (foundAt_ == Object::TreeGeneration()) return;
    groups_.clear();
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>()) groups_.push_back(g);
    foundTint_ = GetComponent<Graphic>();
    if (!foundTint_) {
        for (Graphic* g : GetComponentsInChildren<Graphic>(true)) {
            if (g->gameObject() != gameObject()) {
                foundTint_ = g;
                break;
            }
        }
    }
    foundAt_ = Object::TreeGeneration();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    Refresh();
    for (const CanvasGroup* g : groups_) {
        // The group's own flag is tested before ignoreParentGroups, so ignoreParentGroups shields
        // only from the groups further up.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    Scene* scene = Scene::Active();
    if (!scene) return State::Normal;
    const InputRouter& input = scene->input();
    GameObject* hovered = input.hovered();
    if (hovered != overFor_ || overAt_ != Object::TreeGeneration()) {
        over_ = hovered && hovered->IsChildOf(gameObject());
        overFor_ = hovered;
        overAt_ = Object::TreeGeneration();
    }
    const bool over = over_;
    // While a press is held only its target can show Pressed, and only with the pointer still over
    // it; other widgets stay Normal even when hovered.
    if (input.pressed()) return input.pressTarget() == gameObject() && over ? State::Pressed : State::Normal;
    return over ? State::Highlighted : State::Normal;
}

Graphic* Selectable::TintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    Refresh();
    return foundTint_;
}

void Selectable::ShowState(State state) {
    Graphic* g = TintTarget();
    if (!g) return;
    switch (state) {
        case State::Normal: g->stateTint = colors.normal; break;
        case State::Highlighted: g->stateTint = colors.highlighted; break;
        case State::Pressed: g->stateTint = colors.pressed; break;
        case State::Disabled: g->stateTint = colors.disabled; break;
    }
}

void Selectable::LateUpdate() { ShowState(CurrentState()); }

void Selectable::OnDisable() {
    // Without this the graphic could keep its last state colour, such as the pressed grey.
    if (Graphic* g = TintTarget()) g->stateTint = Color::white();
}

void Selectable::Fields(FieldReader& f) {
    f("interactable", interactable);
    f("targetGraphic", targetGraphic);
    f("normalColor", colors.normal);
    f("highlightedColor", colors.highlighted);
    f("pressedColor", colors.pressed);
    f("disabledColor", colors.disabled);
}

}  // namespace engine
