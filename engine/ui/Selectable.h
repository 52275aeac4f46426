#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;

// Base of the widgets a player works (button, toggle, slider, input field).
// A widget under a canvas group that is not interactable does not react.
//
// It shows its state on its target graphic (its own graphic, else the first
// one below it) as a colour tint: normal, highlighted while the pointer is
// over it, pressed while the pointer holds it, disabled while it does not
// react. Templates may set "targetGraphic" and "normalColor",
// "highlightedColor", "pressedColor", "disabledColor".
class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct Colors {
        Color normal = Color::white();
        Color highlighted{0.88f, 0.88f, 0.88f, 1};
        Color pressed{0.62f, 0.62f, 0.62f, 1};
        Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
    };

    bool interactable = true;
    Colors colors;
    Handle<Graphic> targetGraphic;

    // interactable here and in every enclosing canvas group.
    bool IsInteractable() const;
    // The state now, from the pointer of the active scene.
    State CurrentState() const;
    // The graphic the tint goes on (targetGraphic, else found as above).
    Graphic* TintTarget() const;

    void LateUpdate() override;
    void OnDisable() override;
    void Fields(FieldReader& f) override;

private:
    void ShowState(State state);
    // The canvas groups over it and its tint graphic, found again only
    // when the scene trees have changed since (Object::TreeGeneration).
    void Refresh() const;

    mutable unsigned long long foundAt_ = 0;
    mutable std::vector<const CanvasGroup*> groups_;  // its own object first, then upwards
    mutable Graphic* foundTint_ = nullptr;
    // Whether the hovered object lies under this one, for that object as of
    // a tree generation.
    mutable const GameObject* overFor_ = nullptr;
    mutable unsigned long long overAt_ = 0;
    mutable bool over_ = false;
};

}  // namespace engine
