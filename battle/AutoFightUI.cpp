/*
 * Ties the auto-fight overlay to the profile's choice. Awake finds the toggle and the badge and
 * applies the stored choice through SetIsOpen, which later toggle changes also go through, so the
 * flag, the profile and the badge change together. Without a profile the overlay starts open.
 */
#include "battle/AutoFightUI.h"

#include "battle/FightScene.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

void AutoFightUI::Awake() {
    engine::GameObject* root = gameObject();
    if (engine::GameObject* t = root->FindChild("center/Toggle")) toggle = t->GetComponent<engine::Toggle>();
    if (toggle) toggle->onValueChanged.AddListener([this](bool on) { SetIsOpen(on); });
    if (engine::GameObject* image = root->FindChild("center/Image"))
        if (!image->GetComponent<AutoFightImage>()) image->AddComponent<AutoFightImage>();
    const auto& g = FileMgr::GameData;
    SetIsOpen(g && g->PlayerData ? g->PlayerData->AutoFight : true);
    // The value was applied just above, so the toggle is set silently; notifying would run
    // SetIsOpen a second time.
    if (toggle) toggle->SetIsOnWithoutNotify(_isOpen);
}

void AutoFightUI::SetIsOpen(bool value) {
    _isOpen = value;
    if (auto& g = FileMgr::GameData; g && g->PlayerData) g->PlayerData->AutoFight = value;
    if (engine::GameObject* image = gameObject()->FindChild("center/Image"))
        if (image->activeSelf() != value) image->SetActive(value);
}

void AutoFightImage::OnPointerClick(engine::PointerEventData&) {
    if (FightScene* fight = FightScene::GetMe()) fight->AutoFightOff();
    engine::GameObject* parent = gameObject()->parent();
    // The badge sits at "center/Image", so the overlay is its parent's parent.
    engine::GameObject* overlay = parent ? parent->parent() : nullptr;
    if (overlay) engine::Destroy(overlay);
}

ENGINE_REGISTER_COMPONENT(AutoFightUI);
ENGINE_REGISTER_COMPONENT(AutoFightImage);
