/*
 * Shows a skill's picture and keeps its row, which ShowDes hands to the card detail.
 */
#include "screens/SkillIconUI.h"

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

void SkillIconUI::UpdateUi(const SkillData& data) {
    cardData = data;
    // Without a picture name the image already shown stays, though the row is replaced.
    if (data.Pic1.empty()) return;
    ui::ShowPicture(gameObject(), "Image", "Image/" + data.Pic1);
}

void SkillIconUI::ShowDes() { SceneMgr::CardDesUi(cardData, true, nullptr, this); }

ENGINE_REGISTER_COMPONENT(SkillIconUI);
