/*
 * Counts the frames an icon is held and shows its description once the count passes
 * CommonConfig::longPressTime; letting go resets the count and hides it.
 */
#include "battle/BuffIconUI.h"

#include "core/config/CommonConfig.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

void BuffIconUI::UpdateUi(const BuffData& data, engine::GameObject* ui) {
    cardData = data;
    des = ui;
    SetDesUiShowOrHide(false);
}

void BuffIconUI::SetDesUiShowOrHide(bool show) {
    if (des && des->activeSelf() != show) des->SetActive(show);
}

void BuffIconUI::OnPointerDown(engine::PointerEventData&) { _isTouch = true; }

void BuffIconUI::OnPointerUp(engine::PointerEventData&) {
    _timer = 0;
    _isTouch = false;
    SetDesUiShowOrHide(false);
}

void BuffIconUI::Update() {
    if (!_isTouch) return;
    _timer += 1;
    // Strictly greater: with a limit of 30, frame 30 shows nothing and frame 31 does.
    if (_timer > CommonConfig::longPressTime) {
        _timer = 0;
        SetDesUiShowOrHide(true);
    }
}

ENGINE_REGISTER_COMPONENT(BuffIconUI);
