#pragma once
#include "engine/Component.h"

// The long-press rule of the card, equipment, potion and skill icons: held
// for more than CommonConfig::longPressTime frames (so on the 31st), the
// widget asks the hub for its detail popup; released, the hub closes
// whatever detail popup is open.  While the press goes on the request
// repeats every 31 frames and is ignored, since a popup is open.
class LongPressWidget : public engine::Component {
public:
    bool _isTouch = false;  // the pointer is down on the widget
    int _timer = 0;         // frames counted while the pointer is down

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void Update() override;
    // Resets the touch state and asks the hub to close the open detail popup.
    void HideDes();
    // Only the touch state (a popup closing through this opener).
    void ResetTouch();

protected:
    // Asks the hub for this widget's detail popup.
    virtual void ShowDes() = 0;
    // True while a drag of the widget is in progress: no popup then.
    virtual bool Dragging() const { return false; }
    // The small skill icon keeps its count across presses.
    virtual bool ResetsTimerOnDown() const { return true; }
};
