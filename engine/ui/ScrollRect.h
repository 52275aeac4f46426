#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A scroll view: dragging moves the content object inside the viewport
// along the allowed axes, kept within the content's bounds.
class ScrollRect : public Component {
public:
    Handle<GameObject> content;
    Handle<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    // 0..1 per axis (x: 0 = left edge shown, y: 1 = top shown).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override {}
    void Fields(FieldReader& f) override;

private:
    // How far the content can move on each axis (canvas units, >= 0).
    Vector2 Range() const;
};

// Fades and gates a subtree: alpha multiplies drawing, interactable gates
// the widgets, blocksRaycasts = false makes pointer tests pass through.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Fields(FieldReader& f) override;
};

// Clips its subtree to its own rectangle: drawing stops at the edges and
// pointer hits outside them miss the children (a scroll view's viewport).
class RectMask2D : public Component {
public:
    void Fields(FieldReader&) override {}
};

}  // namespace engine
