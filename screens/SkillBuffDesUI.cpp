/*
 * Copies a buff row's display name and description into the block's two labels.
 */
#include "screens/SkillBuffDesUI.h"

#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

void SkillBuffDesUI::UpdateUi(const BuffData& cardData) {
    ui::SetText(gameObject(), "Image/name", cardData.Des_name);
    ui::SetText(gameObject(), "Image/des", cardData.Des);
}

ENGINE_REGISTER_COMPONENT(SkillBuffDesUI);
