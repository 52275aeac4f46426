/*
 * Pointer events only switch the counting on and off; Update does the counting once a frame and
 * decides when the subclass's ShowDes is due.
 */
#include "screens/LongPressWidget.h"

#include "core/config/CommonConfig.h"
#include "core/hub/SceneMgr.h"

void LongPressWidget::OnPointerDown(engine::PointerEventData&) {
    if (ResetsTimerOnDown()) _timer = 0;
    _isTouch = true;
}

void LongPressWidget::OnPointerUp(engine::PointerEventData&) {
    ResetTouch();
    SceneMgr::CloseDes();
}

void LongPressWidget::Update() {
    if (!_isTouch) return;
    ++_timer;
    if (_timer <= CommonConfig::longPressTime) return;
    // Restarts the count even when a drag suppresses the popup.
    _timer = 0;
    if (!Dragging()) ShowDes();
}

void LongPressWidget::ResetTouch() {
    _timer = 0;
    _isTouch = false;
}

void LongPressWidget::HideDes() {
    ResetTouch();
    SceneMgr::CloseDes();
}
