/*
 * Shows one tag's description on a button, keeps the tag's row in cardTagData and passes a click
 * to the current GiftTypeUI, if there is one.
 */
#include "screens/CardTagUI.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/GiftTypeUI.h"
#include "screens/UiFind.h"

void CardTagUI::Fields(engine::FieldReader& f) { f("text", text); }

void CardTagUI::UpdateUi(const CardTagData& data) {
    cardTagData = data;
    if (text) text->SetText(data.Des);
    ui::SetShown(gameObject(), "texiao", false);
    // The listener is added and not replaced, so UpdateUi is meant to run once per button.
    if (engine::Button* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { click(); });
}

void CardTagUI::click() {
    if (GiftTypeUI* picker = GiftTypeUI::GetMe()) picker->ChooseTag(gameObject());
}

ENGINE_REGISTER_COMPONENT(CardTagUI);
