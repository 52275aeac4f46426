/*
 * Fills a card face from one configuration row. Awake looks up the child widgets by path, UpdateUi
 * fetches the row by its Number, keeps a copy in cardData and writes pictures, texts and rarity
 * colours from it, and ShowDes passes that copy to the detail popup. UpdateUi therefore has to
 * find a row before cardData says anything about the face.
 */
#include "screens/Card1UI.h"

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UiFind.h"

void Card1UI::Awake() {
    engine::GameObject* go = gameObject();
    icon = ui::Find<engine::Image>(go, "Image");
    tittle = ui::Find<engine::Text>(go, "Button/Text");
    des = ui::Find<engine::Text>(go, "Button/Des");
    type = ui::Find<engine::Text>(go, "Button/Type");
    typebg = ui::Find<engine::Image>(go, "Button/Typebg");
    ui::SetShown(go, "Texiao", false);
    // The face itself is not a button: presses go to the long press.
    if (engine::Button* b = ui::Find<engine::Button>(go, "Button")) b->SetEnabled(false);
}

std::string Card1UI::GetTypeBg(int t) {
    switch (t) {
        case 1: return "flag2";
        case 2: return "flag3";
        case 3: return "flag4";
        default: return "flag1";
    }
}

void Card1UI::UpdateUi(const BackCard& card) {
    // With an empty or unknown Number the face and cardData keep their previous content.
    if (card.SkillData.Number.empty()) return;
    const SkillData* row = JsonDataMgr::GetSkillDataByName(card.SkillData.Number);
    if (!row) return;
    // The copy comes from the table, so of the passed card just Number and Count matter.
    cardData = *row;
    engine::GameObject* go = gameObject();
    ui::ShowPicture(icon.get(), "Image/" + cardData.Pic1);
    if (des) des->SetText(cardData.Des + "(" + cardData.Des_tar + ")\n<" + cardData.Des_tar_3 + ">");
    if (tittle)
        tittle->SetText(CommonConfig::CardTittleFont(cardData.Des_name, cardData.Level) +
                        CommonConfig::CardTittleRareFont(cardData.Level));
    if (type) type->SetText(cardData.Des_type);
    ui::ShowPicture(typebg.get(), "Ui/" + GetTypeBg(cardData.Skill_type));
    if (const CardPic* pic = JsonDataMgr::GetCardPicData(cardData.rare)) {
        // This only tints the glow, with full alpha; Awake hid it and it is shown separately when
        // the face is chosen.
        if (engine::Image* glow = ui::Find<engine::Image>(go, "Texiao")) glow->color = {pic->R, pic->G, pic->B, 1};
        ui::ShowPicture(go, "Button/cardbg", "Ui/" + pic->Bg1);
        ui::ShowPicture(go, "Button/carddes", "Ui/" + pic->Bg2);
    }
    ui::SetShown(go, "Button/cd", false);
    ui::SetShown(go, "Button/lock", false);
    // The label starts at two copies: a count of 3 gives "X3", while 0 and 1 leave it untouched.
    if (card.Count >= 2) {
        ui::SetShown(go, "Button/num", true);
        ui::SetText(go, "Button/num", "X" + std::to_string(card.Count));
    }
}

void Card1UI::ShowDes() { SceneMgr::CardDesUi(cardData, true, this, nullptr); }

ENGINE_REGISTER_COMPONENT(Card1UI);
