#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue (0..1 by default), set by the
// player by pressing or dragging along the slider.  The fill object's right
// anchor follows the value.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    Handle<GameObject> fillRect;
    Handle<GameObject> handleRect;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded for whole numbers); notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData&) override {}
    void Fields(FieldReader& f) override;

private:
    void Apply(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
