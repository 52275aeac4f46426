#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

// The talent panel (template "Gift scene"): eight talents bought with the
// points of the account level; gift7 and gift8 carry three extra choices.
// It edits the choice screen's working copy of the talents.
class GiftUI : public engine::Component {
public:
    static engine::Handle<GiftUI> instance;
    static GiftUI* GetMe() { return instance.get(); }

    engine::Handle<engine::GameObject> panel;  // rows "gift1".."gift8" and the text "left"
    engine::Handle<engine::Button> exit;       // "center/close"
    int _giftNum = 0;                          // points left

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    // The Back key does what the close button does.
    void Update() override;
    void InitGiftNum();
    void UpdateUi();
    // btn is the row's "jia" or "jian"; the talent is named by its parent row.
    void click_add(engine::GameObject* btn);
    void click_red(engine::GameObject* btn);
    void click_card(int index);
    void click_type(int index);
    void Tuichu();
};
