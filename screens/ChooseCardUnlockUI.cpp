/*
 * Closes the unlock chooser along one path: Click_OK unlocks the chosen card first, Click_No
 * unlocks nothing, and both end in OnBack, which runs the action stored by InitCards.
 */
#include "screens/ChooseCardUnlockUI.h"

#include <utility>

#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

engine::Handle<ChooseCardUnlockUI> ChooseCardUnlockUI::_instance;

void ChooseCardUnlockUI::Awake() {
    _instance = this;
    CardChooser::Awake();
    ui::SetText(gameObject(), "center/Image/title/Text", "解锁卡牌");
}

void ChooseCardUnlockUI::InitCards(const std::vector<SkillData>& cards, std::function<void()> func) {
    _action = std::move(func);
    CardChooser::InitCards(cards);
}

void ChooseCardUnlockUI::Click_OK() {
    const SkillData* card = Chosen();
    // With no card chosen the chooser stays open and the action keeps waiting.
    if (!card) return;
    FileMgr::UnlockCard(*card);
    OnBack();
}

void ChooseCardUnlockUI::Click_No() { OnBack(); }

void ChooseCardUnlockUI::OnBack() {
    // When Leave returns false the action stays stored and isn't run.
    if (!Leave()) return;
    // Taken out first: the action may open the next chooser or clear the canvas.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    if (action) action();
}

ENGINE_REGISTER_COMPONENT(ChooseCardUnlockUI);
