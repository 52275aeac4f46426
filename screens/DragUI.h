#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

// The drag of a card face or equipment icon on the backpack screen.  The
// engine calls the handlers when the pointer acts on the widget itself (a bag
// item: its drop lands on the slot under the pointer); a slot relay calls the
// Back* steps for the widget in its slot (a worn piece: taken off when the
// drag ends over the bag area).  Hand cards never move.
class DragUI : public engine::Component {
public:
    engine::Vector3 _oldPos{0, 0, 0};  // the widget's local position when its drag began
    engine::Handle<engine::GameObject> _outline;  // the child "Texiao", or none

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& data) override { BeginDrag(data); }
    void OnDrag(engine::PointerEventData& data) override { Drag(data); }
    void OnEndDrag(engine::PointerEventData&) override { EndDrag(); }
    void OnPointerEnter(engine::PointerEventData&) override { ShowOutline(true); }
    void OnPointerExit(engine::PointerEventData&) override { ShowOutline(false); }

    void BackOnBeginDrag(engine::PointerEventData& data) { BeginDrag(data); }
    void BackOnDrag(engine::PointerEventData& data) { Drag(data); }
    void BackOnEndDrag(engine::PointerEventData&) { EndDrag2(); }

    void BeginDrag(engine::PointerEventData& data);
    void Drag(engine::PointerEventData& data);
    // The widget's own drag ended: a drop on the slot under the pointer.
    void EndDrag();
    // A relayed drag ended: a worn piece over the bag area is taken off.
    void EndDrag2();
    void ShowOutline(bool shown);

private:
    bool IsHandCard() const;
    bool InWornSlot() const;
    // The common part of both ends; false when nothing more is to be done.
    bool Settle();
    bool hasOldPos_ = false;
    engine::Vector2 pressAt_{0, 0};  // screen pixels where the drag began
};
