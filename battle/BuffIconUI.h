#pragma once
#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

// One icon of a buff strip: holding it shows the buff's description from the
// 31st frame of the press; letting go hides it.
class BuffIconUI : public engine::Component {
public:
    bool _isTouch = false;
    BuffData cardData;
    engine::Handle<engine::GameObject> des;  // the description, hidden until a long press
    int _timer = 0;                          // frames held

    void UpdateUi(const BuffData& data, engine::GameObject* ui);
    void SetDesUiShowOrHide(bool show);
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void Update() override;
};
