/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and handle objects.
 * Pointer input, code and loaded fields all end in Apply, which clamps, rounds, updates the
 * visuals and optionally notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/RectLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

// Apply returns early on an unchanged value, so a slider still at its initial value gets its
// visuals here.
void Slider::Awake() { UpdateVisuals(); }

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: min 10, max 0 and value 2.5 give
    // 0.75.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::Apply(float v, bool notify) {
    float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Stops a drag that stays on the same value from notifying again.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (GameObject* fill = fillRect.get())
        if (RectTransform* rt = fill->rectTransform()) rt->anchorMax.x = t;
    if (GameObject* handle = handleRect.get())
        if (RectTransform* rt = handle->rectTransform()) rt->anchorMin.x = rt->anchorMax.x = t;
}

void Slider::FromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    auto node = RectLayout::Of(gameObject());
    if (!node || node->screen.width <= 0) return;
    // Both sides are in screen pixels: a pointer at 300 on a slider starting at 200 and 400 wide
    // gives 0.25.
    SetNormalizedValue((e.position.x - node->screen.x) / node->screen.width);
}

void Slider::OnPointerDown(PointerEventData& e) { FromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { FromPointer(e); }

void Slider::Fields(FieldReader& f) {
    Selectable::Fields(f);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
    // Read after the limits and wholeNumbers, because Apply uses them to adjust the value.
    float v = value_;
    if (f("value", v)) SetValueWithoutNotify(v);
}

}  // namespace engine
