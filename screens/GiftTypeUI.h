#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The gift8 tag picker (template "card type"): the card tags that a slot
// may exclude; tags already chosen, and the rest of their group, are left out.
class GiftTypeUI : public engine::Component {
public:
    static engine::Handle<GiftTypeUI> instance;
    static GiftTypeUI* GetMe() { return instance.get(); }

    engine::Handle<engine::GameObject> types;  // the tag buttons
    int _index = 0;
    engine::Handle<engine::GameObject> selectCard;

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(int index);
    void InitToggles();
    void ChooseTag(engine::GameObject* card);
    // Stores the selected tag (when any) and closes the picker.
    void enter();
    void Tuichu();
};
