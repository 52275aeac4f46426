/*
 * Offers the cards dropped by a monster group, adds the chosen one to the card bag on OK or none
 * on close, and then hands over to the fight's OnWeaponUI.
 */
#include "screens/ChooseCardUI.h"

#include "battle/FightScene.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"

engine::Handle<ChooseCardUI> ChooseCardUI::_instance;

void ChooseCardUI::Awake() {
    _instance = this;
    CardChooser::Awake();
}

void ChooseCardUI::Init(const MonsterGroupData& monsterGroupData) {
    // The extra card count from the save is added to the group's own: 1 extra and Card_num 3 ask
    // for 4 cards.
    const int n = FileMgr::GetCardCountEx() + monsterGroupData.Card_num;
    InitCards(DropMgr::GetFightDropCardList(monsterGroupData.Card_roll, n));
}

void ChooseCardUI::Click_OK() {
    const SkillData* card = Chosen();
    // OK without a choice leaves the chooser open.
    if (!card) return;
    // A full card bag refuses the card with its own toast; the chain goes on.
    FileMgr::AddCard(*card);
    OnBack();
}

void ChooseCardUI::Click_No() { OnBack(); }

void ChooseCardUI::OnBack() {
    // Leave succeeds once, so a repeated press cannot continue the fight's chain twice.
    if (!Leave()) return;
    if (FightScene* fight = FightScene::GetMe()) fight->OnWeaponUI();
}

ENGINE_REGISTER_COMPONENT(ChooseCardUI);
