/*
 * Lets the player pick one card for a slot of the talent gift7. UpdateCardsData builds the list
 * from the player's cards, the rarity the slot allows and the tag toggles, and UpdateCards draws
 * the current page of it into the fixed slots. A toggle rebuilds the list, while the page buttons
 * only redraw it. On confirm, enter writes the selected card into the choice screen's working copy
 * and has the talent panel redraw.
 */
#include "screens/GiftCardUI.h"

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Card1UI.h"
#include "screens/CardPages.h"
#include "screens/ChoiceScene.h"
#include "screens/GiftUI.h"
#include "screens/SelectUI.h"
#include "screens/UiFind.h"

engine::Handle<GiftCardUI> GiftCardUI::instance;

void GiftCardUI::Fields(engine::FieldReader& f) {
    f("btn1", btn1);
    f("btn2", btn2);
    f("tip", tip);
    f("cards", cards);
    f("types", types);
}

void GiftCardUI::UpdateUi(int index) {
    instance = this;
    _index = index;
    // Presses on the card slots reach ChooseCard through this registration, which is why InitCards
    // gives the slots a SelectUI.
    SelectUI::Listen(SelectUI::Chooser::GiftCard, this, [this](engine::GameObject* o) { ChooseCard(o); });
    // The type flags must exist before UpdateCardsData, which filters by them.
    InitToggles();
    InitCards();
    UpdateCardsData();
    btn = ui::Find<engine::Button>(gameObject(), "center/bg/choose");
    btn3 = ui::Find<engine::Button>(gameObject(), "center/bg/close");
    if (btn) btn->onClick.AddListener([this] { enter(); });
    if (btn1) btn1->onClick.AddListener([this] { pre(); });
    if (btn2) btn2->onClick.AddListener([this] { next(); });
    if (btn3) btn3->onClick.AddListener([this] { Tuichu(); });
}

void GiftCardUI::InitToggles() {
    _cardsType.clear();
    for (int num = 0; num < _typesNum; ++num) {
        UpdateToggle(num);
        _cardsType.push_back(0);
    }
}

void GiftCardUI::UpdateToggle(int num) {
    cardpages::InitToggle(types.get(), num, [this](engine::GameObject* t, bool v) { OnToggleClick(t, v); });
}

void GiftCardUI::InitCards() {
    for (int i = 1; i <= _cardsNum; ++i) {
        engine::GameObject* slot = cards ? cards->FindChild("skill" + std::to_string(i)) : nullptr;
        // Slots are numbered without gaps, so the first missing one ends the loop. A slot that
        // already has a SelectUI gets no second one.
        if (!slot) break;
        if (!slot->GetComponent<SelectUI>()) slot->AddComponent<SelectUI>();
    }
}

void GiftCardUI::UpdateCardsData() {
    if (tip) tip->gameObject()->SetActive(false);
    std::vector<CardData> candidates;
    const PlayerData* player =
        FileMgr::GameData && FileMgr::GameData->PlayerData ? &*FileMgr::GameData->PlayerData : nullptr;
    for (const CardData& c : JsonDataMgr::SkillConfig.card_config) {
        const int* mark = player ? player->Cards.Get(c.Number) : nullptr;
        // Only cards marked 1 for the player qualify; without player data the list stays empty.
        if (!mark || *mark != 1) continue;
        // The slot index limits the rarity: index 0 takes Rare 1, index 1 takes Rare 1 or 2, and
        // index 2 has no limit.
        if (_index == 0 && c.Rare != 1) continue;
        if (_index == 1 && c.Rare != 1 && c.Rare != 2) continue;
        candidates.push_back(c);
    }
    _cardsData = cardpages::Filter(candidates, _cardsType);
    bool filtered = false;
    for (int v : _cardsType) filtered = filtered || v == 1;
    // The tip appears only when at least one toggle is on and nothing passed. A list that is empty
    // with no toggle on leaves it hidden.
    if (filtered && _cardsData.empty() && tip) tip->gameObject()->SetActive(true);
    // Back to the first page, since the new list may have fewer pages than the old one.
    _curPage = 1;
    _maxPage = cardpages::PageCount(_cardsData.size(), _cardsNum);
    UpdateCards();
}

void GiftCardUI::UpdateCards() {
    for (int num = 0; num < _cardsNum; ++num) UpdateCard(num);
}

void GiftCardUI::UpdateCard(int num) {
    engine::GameObject* slot = cards ? cards->FindChild("skill" + std::to_string(num + 1)) : nullptr;
    if (!slot) return;
    // An earlier, shorter page may have hidden this slot, so it is shown again before the range
    // check.
    slot->SetActive(true);
    // Pages count from 1 and slots from 0: slot 2 on page 3 shows entry 2 + 8 * 2 = 18. With 20
    // cards that page fills slots 0 to 3 and hides the rest.
    size_t i = size_t(num) + size_t(_cardsNum) * size_t(_curPage - 1);
    if (i >= _cardsData.size()) {
        slot->SetActive(false);
        return;
    }
    if (const SkillData* skill = JsonDataMgr::GetSkillDataByName(_cardsData[i].Skill))
        if (Card1UI* face = slot->GetComponent<Card1UI>()) face->UpdateUi(BackCard{*skill, 1});
}

void GiftCardUI::OnToggleClick(engine::GameObject* toggle, bool value) {
    cardpages::LogToggle(toggle, value);
    int position = toggle ? cardpages::TogglePosition(toggle->name) : -1;
    // The last test covers a toggle that reports while InitToggles is still running, before its
    // flag has been added.
    if (position < 0 || position >= _typesNum || position >= int(_cardsType.size())) return;
    _cardsType[position] = value ? 1 : 0;
    UpdateCardsData();
}

void GiftCardUI::ChooseCard(engine::GameObject* card) {
    ui::ToggleChoice(selectCard, card);
}

void GiftCardUI::pre() {
    _curPage = cardpages::Previous(_curPage, _maxPage);
    UpdateCards();
}

void GiftCardUI::next() {
    _curPage = cardpages::Next(_curPage, _maxPage);
    UpdateCards();
}

void GiftCardUI::enter() {
    ChoiceScene* choice = ChoiceScene::GetMe();
    Card1UI* face = selectCard ? selectCard->GetComponent<Card1UI>() : nullptr;
    // Without a selected card, nothing is stored and the picker just closes.
    if (choice && face && _index >= 0 && _index < 3) {
        std::vector<std::string>& list = choice->GameGiftData.cards;
        // Slots may be filled in any order: choosing for index 2 in an empty list makes three
        // entries, the first two empty strings, which the talent panel shows without a name.
        if (int(list.size()) <= _index) list.resize(_index + 1);
        list[_index] = face->cardData.Number;
        if (GiftUI* panel = GiftUI::GetMe()) panel->UpdateUi();
    }
    Tuichu();
}

void GiftCardUI::Tuichu() { engine::Destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(GiftCardUI);
