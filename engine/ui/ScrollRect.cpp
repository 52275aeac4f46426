/*
 * Converts drags and normalized positions into the content's anchored position and back. Range()
 * sets the limits for both directions and lays out content and viewport afresh on each call, so
 * size changes count at once. Drags and SetNormalizedPosition finish by raising onValueChanged
 * with the position read back from the content.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/RectLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);
ENGINE_REGISTER_COMPONENT(CanvasGroup);
ENGINE_REGISTER_COMPONENT(RectMask2D);

// Content 300x1000 in a 300x400 viewport gives (0, 600). Without a viewport the scroll view's own
// rectangle serves.
Vector2 ScrollRect::Range() const {
    GameObject* c = content.get();
    GameObject* v = viewport.get() ? viewport.get() : gameObject();
    if (!c) return {0, 0};
    auto cn = RectLayout::Of(c), vn = RectLayout::Of(v);
    if (!cn || !vn) return {0, 0};
    return {Mathf::Max(0.0f, cn->canvas.width - vn->canvas.width), Mathf::Max(0.0f, cn->canvas.height - vn->canvas.height)};
}

// The content's anchored position runs from 0 (its top-left corner at the
// viewport's top left) to -range.x horizontally and +range.y vertically.
Vector2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.get();
    if (!c || !c->rectTransform()) return {0, 1};
    Vector2 r = Range();
    Vector2 p = c->rectTransform()->anchoredPosition;
    // An axis with no room to move reports its start, 0 for x and 1 for y, which also avoids
    // dividing by zero. With a range of 600, an anchored y of 150 gives 0.75.
    float x = r.x > 0 ? Mathf::Clamp01(-p.x / r.x) : 0;
    float y = r.y > 0 ? Mathf::Clamp01(1 - p.y / r.y) : 1;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    GameObject* c = content.get();
    if (!c || !c->rectTransform()) return;
    Vector2 r = Range();
    RectTransform* rt = c->rectTransform();
    // If just one axis is enabled, only that one moves; if both are off, both are still set.
    if (horizontal || !vertical) rt->anchoredPosition.x = -Mathf::Clamp01(n.x) * r.x;
    if (vertical || !horizontal) rt->anchoredPosition.y = (1 - Mathf::Clamp01(n.y)) * r.y;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDrag(PointerEventData& e) {
    GameObject* c = content.get();
    if (!c || !c->rectTransform()) return;
    auto node = RectLayout::Of(c);
    float s = node ? node->scaleFactor : 1;
    Vector2 r = Range();
    RectTransform* rt = c->rectTransform();
    // The delta is divided by the scale factor to get canvas units: 30 at factor 2 moves the
    // content by 15.
    if (horizontal) rt->anchoredPosition.x = Mathf::Clamp(rt->anchoredPosition.x + e.delta.x / s, -r.x, 0.0f);
    if (vertical) rt->anchoredPosition.y = Mathf::Clamp(rt->anchoredPosition.y + e.delta.y / s, 0.0f, r.y);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Fields(FieldReader& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
}

void CanvasGroup::Fields(FieldReader& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
