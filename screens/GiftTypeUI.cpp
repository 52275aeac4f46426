/*
 * Lets the player pick one card tag for a slot of the talent gift8. InitToggles creates a button
 * for each tag that the earlier choices leave open, ChooseTag keeps at most one of them marked,
 * and enter writes the marked tag into the choice screen's working copy and has the talent panel
 * redraw.
 */
#include "screens/GiftTypeUI.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "screens/CardTagUI.h"
#include "screens/ChoiceScene.h"
#include "screens/GiftUI.h"
#include "screens/UiFind.h"

engine::Handle<GiftTypeUI> GiftTypeUI::instance;

void GiftTypeUI::Fields(engine::FieldReader& f) { f("types", types); }

void GiftTypeUI::UpdateUi(int index) {
    instance = this;
    _index = index;
    InitToggles();
    ui::Wire(gameObject(), "center/bg/choose", [this] { enter(); });
    ui::Wire(gameObject(), "center/bg/close", [this] { enter(); });
}

void GiftTypeUI::InitToggles() {
    ChoiceScene* choice = ChoiceScene::GetMe();
    if (!choice || !types) return;
    const std::vector<int>& chosen = choice->GameGiftData.nocardtype;
    for (const CardTagData& t : JsonDataMgr::SkillConfig.card_tag) {
        // A chosen entry rules out its own tag and its whole group: if tag 3 of group 2 is chosen,
        // no tag of group 2 gets a button. An entry without a row rules out nothing.
        bool excluded = false;
        for (int entry : chosen) {
            const CardTagData* d = JsonDataMgr::GetCardTagDataByName(entry);
            if (d && (d->Tag == t.Tag || d->Group == t.Group)) excluded = true;
        }
        if (!excluded) SceneMgr::CardTagUi(types.get(), t);
    }
}

void GiftTypeUI::ChooseTag(engine::GameObject* card) {
    if (!card) return;
    // Pressing the marked tag again takes the mark off and leaves nothing selected.
    if (selectCard.get() == card) {
        ui::SetShown(card, "texiao", false);
        selectCard.reset();
        return;
    }
    if (engine::GameObject* old = selectCard.get()) ui::SetShown(old, "texiao", false);
    selectCard = card;
    ui::SetShown(card, "texiao", true);
}

void GiftTypeUI::enter() {
    ChoiceScene* choice = ChoiceScene::GetMe();
    CardTagUI* tag = selectCard ? selectCard->GetComponent<CardTagUI>() : nullptr;
    if (choice && tag && _index >= 0 && _index < 3) {
        std::vector<int>& list = choice->GameGiftData.nocardtype;
        // Entries skipped on the way to the index are filled with 0.
        if (int(list.size()) <= _index) list.resize(_index + 1, 0);
        list[_index] = tag->cardTagData.Tag;
        if (GiftUI* panel = GiftUI::GetMe()) panel->UpdateUi();
    }
    Tuichu();
}

void GiftTypeUI::Tuichu() { engine::Destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(GiftTypeUI);
