/*
 * Shows one card in detail as a face plus a list of description blocks. UpdateUi builds the blocks
 * and remembers the face or icon that opened the popup, so that a click can reset that opener
 * while closing.
 */
#include "screens/CardDesUI.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "screens/Card1UI.h"
#include "screens/SkillIconUI.h"

void CardDesUI::Fields(engine::FieldReader& f) {
    f("list", list);
    f("card", card);
}

void CardDesUI::UpdateUi(const SkillData& cardData, Card1UI* ui, SkillIconUI* iconUi) {
    _cardUi = ui;
    _iconUi = iconUi;
    if (card)
        if (Card1UI* face = card->GetComponent<Card1UI>()) face->UpdateUi(BackCard{cardData, 0});
    SceneMgr::SkillDesUI(list.get(), cardData);
    // Two names from each of the two effects give at most four blocks; "none" marks an unused
    // place, and a name without a buff row adds nothing.
    for (const std::string* name : {&cardData.Xiaoguo1.buff1, &cardData.Xiaoguo1.buff2, &cardData.Xiaoguo2.buff1,
                                    &cardData.Xiaoguo2.buff2}) {
        if (*name == "none") continue;
        if (const BuffData* buff = JsonDataMgr::GetBuffDataByName(*name)) SceneMgr::SkillBuffDesUI(list.get(), *buff);
    }
}

void CardDesUI::OnPointerClick(engine::PointerEventData&) {
    if (Card1UI* face = _cardUi.get()) face->ResetTouch();
    SceneMgr::CloseDes();
    if (SkillIconUI* icon = _iconUi.get()) icon->HideDes();
}

ENGINE_REGISTER_COMPONENT(CardDesUI);
