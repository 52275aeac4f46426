/*
 * Fills an equipment icon from one piece and keeps a copy of it, which ShowDes later hands to the
 * description popup.
 */
#include "screens/Weapon1UI.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "screens/UiFind.h"

void Weapon1UI::UpdateUi(const EquipProperty& equipData) {
    equipProperty = equipData;
    engine::GameObject* go = gameObject();
    ui::ShowPicture(go, "mask/Image", "Image/" + equipData.icon);
    if (engine::GameObject* glow = go->FindChild("Texiao")) {
        // An unknown rarity leaves the glow's colour as it was; the glow is hidden either way.
        if (const WeaponRareData* rare = JsonDataMgr::GetWeaponRareDataByName(equipData.rare))
            if (engine::Image* img = glow->GetComponent<engine::Image>()) img->color = {rare->R, rare->G, rare->B, 1};
        glow->SetActive(false);
    }
    ui::ShowPicture(go, "bg", "Image/" + equipData.bg);
}

void Weapon1UI::ShowDes() { SceneMgr::EquipDesUi(equipProperty, true, this); }

ENGINE_REGISTER_COMPONENT(Weapon1UI);
