/*
 * Runs a row of card faces with a single choice. Awake finds the row and starts listening for
 * clicks, InitCards fills it, ChooseCard moves the choice, and Chosen reads the configuration row
 * back from the chosen face. Awake has to run before InitCards, which adds nothing while panel is
 * empty.
 */
#include "screens/CardChooser.h"

#include "core/hub/SceneMgr.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/Card1UI.h"
#include "screens/UiFind.h"

void CardChooser::Awake() {
    engine::GameObject* root = gameObject();
    btn1 = ui::Wire(root, "center/Image/queding", [this] { Click_OK(); });
    btn2 = ui::Wire(root, "center/Image/close", [this] { Click_No(); });
    panel = root->FindChild("center/Image/skill card/bg");
    SelectUI::Listen(Kind(), this, [this](engine::GameObject* o) { ChooseCard(o); });
}

void CardChooser::InitCards(const std::vector<SkillData>& cards) {
    if (!panel) return;
    for (const SkillData& card : cards)
        if (engine::GameObject* face = SceneMgr::CardUI(panel.get(), BackCard{card, 0})) face->AddComponent<SelectUI>();
}

void CardChooser::ChooseCard(engine::GameObject* obj) {
    // Only the faces of this chooser's row count.
    if (!obj || !panel || obj->parent() != panel.get()) return;
    ui::ToggleChoice(selectCard, obj);
}

const SkillData* CardChooser::Chosen() const {
    engine::GameObject* face = selectCard.get();
    Card1UI* card = face ? face->GetComponent<Card1UI>() : nullptr;
    return card ? &card->cardData : nullptr;
}

bool CardChooser::Leave() {
    // Just the first call returns true, so a subclass that continues the flow after leaving does
    // so once.
    if (left_) return false;
    left_ = true;
    engine::Destroy(gameObject());
    return true;
}
