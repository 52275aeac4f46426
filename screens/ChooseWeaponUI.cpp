/*
 * Offers equipment pieces as icons under panel and hands the chosen ones to the bag. InitCards
 * builds the icons and passes each through ChooseCard, the same toggle that later clicks reach
 * through SelectUI, so selectEquips starts out full. OK and close both end in OnBack, which
 * destroys the screen and lets the fight screen go on.
 */
#include "screens/ChooseWeaponUI.h"

#include <algorithm>

#include "battle/FightScene.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/SelectUI.h"
#include "screens/UiFind.h"
#include "screens/Weapon1UI.h"

engine::Handle<ChooseWeaponUI> ChooseWeaponUI::_instance;

void ChooseWeaponUI::Fields(engine::FieldReader& f) { f("panel", panel); }

void ChooseWeaponUI::Awake() {
    _instance = this;
    selectEquips.clear();
    engine::GameObject* root = gameObject();
    btn1 = ui::Wire(root, "center/queding", [this] { Click_OK(); });
    btn2 = ui::Wire(root, "center/close", [this] { Click_No(); });
    SelectUI::Listen(SelectUI::Chooser::ChooseWeapon, this, [this](engine::GameObject* o) { ChooseCard(o); });
}

void ChooseWeaponUI::Init(const MonsterGroupData& monsterGroupData) {
    const int n = DropMgr::GetRandomNumByMap(monsterGroupData.Weapon_num);
    InitCards(DropMgr::GetFightDropEquipList(monsterGroupData.Weapon_roll, n, monsterGroupData.weapon_level));
}

void ChooseWeaponUI::InitCards(const std::vector<EquipProperty>& equips) {
    if (!panel) return;
    for (const EquipProperty& piece : equips) {
        engine::GameObject* icon = SceneMgr::EquipUI(panel.get(), piece);
        if (!icon) continue;
        icon->AddComponent<SelectUI>();
        // The new icon isn't in selectEquips yet, so this toggle chooses it and shows its
        // "Texiao".
        ChooseCard(icon);
    }
}

void ChooseWeaponUI::ChooseCard(engine::GameObject* obj) {
    if (!obj || !panel || obj->parent() != panel.get()) return;
    auto it = std::find_if(selectEquips.begin(), selectEquips.end(), [obj](const auto& h) { return h.get() == obj; });
    if (it != selectEquips.end()) {
        ui::SetShown(obj, "Texiao", false);
        // A piece taken out and chosen again goes to the end: A, B, C with A clicked twice becomes
        // B, C, A, and Click_OK adds them in that order.
        selectEquips.erase(it);
        return;
    }
    ui::SetShown(obj, "Texiao", true);
    selectEquips.emplace_back(obj);
}

void ChooseWeaponUI::Click_OK() {
    // Checked before the loop as well as in OnBack, otherwise a second OK would add the pieces
    // again.
    if (left_) return;
    for (const auto& h : selectEquips)
        if (engine::GameObject* obj = h.get())
            if (Weapon1UI* icon = obj->GetComponent<Weapon1UI>())
                FileMgr::AddEquip(icon->equipProperty);  // a full bag refuses with "装备栏已满"
    OnBack();
}

void ChooseWeaponUI::Click_No() { OnBack(); }

void ChooseWeaponUI::OnBack() {
    if (left_) return;
    left_ = true;
    engine::Destroy(gameObject());
    if (FightScene* fight = FightScene::GetMe()) fight->OnExpUI();
}

ENGINE_REGISTER_COMPONENT(ChooseWeaponUI);
