#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

// Dragging a hand card out of its slot with an aiming arrow: released high
// enough on the screen during the player's turn, the card is cast onto the
// board slot under the pointer, or onto its default target off every slot.
// A drag that began while a detail popup was open does nothing to its end.
class DragUI2 : public engine::Component {
public:
    engine::Vector2 _dragStartPos;              // screen pixels: where the arrow starts
    engine::Handle<engine::GameObject> _outline;  // the card's child "Texiao", shown while hovered
    engine::Handle<engine::GameObject> _point;    // the arrow while dragging

    // The release line: casts need the pointer this many canvas units above
    // the bottom of the screen.
    static constexpr float kReleaseLine = 368;

    // The arrow's turn for a drag from `from` to `to` (screen points, y up),
    // in degrees counter-clockwise from straight up: up 0, left 90, right 270;
    // a drag of no length 0.
    static float DragAngle(engine::Vector2 from, engine::Vector2 to);
    // Does a release at screen height `y` (pixels from the bottom) cast the
    // card: above the release line, on the player's turn only.
    static bool Casts(float y, float canvasScale, bool canEnter) { return canEnter && !(y < kReleaseLine * canvasScale); }

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    // Places the arrow's shaft and head between the start and the pointer.
    void Aim(engine::Vector2 pointer);
    // Screen pixels per canvas unit.
    float CanvasScale() const;
    bool began_ = false;  // the begin step ran (no popup was open)
};
