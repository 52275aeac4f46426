#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// A slot relay of the backpack screen (placed in the template over a hand
// slot, a worn slot or the discard zone "drop"): tells the screen which slot
// the pointer is over and passes the pointer and drag events of its slot on
// to the widgets in it.
class BackDragUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;  // the slot this relay stands for

    void Fields(engine::FieldReader& f) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    void ShowDropGlow(bool shown);
};
