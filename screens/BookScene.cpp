/*
 * Shows the card table one page of slots at a time, narrowed by the tag toggles. A toggle stores 0
 * or 1 in _cardsType, which rebuilds _cardsData and returns to the first page; the page buttons
 * change only _curPage and redraw from the same list. Awake looks up the toggles' parent, which
 * Start needs when it sets them up, and Start fills _cardsType before the first filtering.
 */
#include "screens/BookScene.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/BackKey.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Card1UI.h"
#include "screens/CardPages.h"
#include "screens/ScreenMusic.h"
#include "screens/UiFind.h"

void BookScene::Fields(engine::FieldReader& f) {
    f("btn1", btn1);
    f("btn2", btn2);
    f("tip", tip);
    f("cards", cards);
}

void BookScene::Awake() {
    _cardsData.clear();
    types = gameObject()->FindChild("center/card type");
    btn3 = ui::Find<engine::Button>(gameObject(), "center/bg/close");
    if (btn1) btn1->onClick.AddListener([this] { pre(); });
    if (btn2) btn2->onClick.AddListener([this] { next(); });
    if (btn3) btn3->onClick.AddListener([this] { Tuichu(); });
    PlayScreenMusic("scene");
}

void BookScene::Start() {
    InitToggles();
    UpdateCardsData();
}

void BookScene::InitToggles() {
    _cardsType.clear();
    for (int num = 0; num < _typesNum; ++num) {
        UpdateToggle(num);
        // Added after the toggle is set up, so a callback for a position that has no entry yet is
        // dropped by the size check in OnToggleClick.
        _cardsType.push_back(0);
    }
}

void BookScene::UpdateToggle(int num) {
    cardpages::InitToggle(types.get(), num, [this](engine::GameObject* t, bool v) { OnToggleClick(t, v); });
}

void BookScene::UpdateCardsData() {
    if (tip) tip->gameObject()->SetActive(false);
    const std::vector<CardData>& all = JsonDataMgr::SkillConfig.card_config;
    _cardsData = cardpages::Filter(all, _cardsType);
    // The tip needs at least one toggle on; an empty card table with no filter leaves it hidden.
    bool filtered = false;
    for (int v : _cardsType) filtered = filtered || v == 1;
    if (filtered && _cardsData.empty() && tip) tip->gameObject()->SetActive(true);
    // The new list may be shorter than the old one, so the old page number may no longer exist.
    _curPage = 1;
    _maxPage = cardpages::PageCount(_cardsData.size(), _cardsNum);
    UpdateCards();
}

void BookScene::UpdateCards() {
    for (int num = 0; num < _cardsNum; ++num) UpdateCard(num);
}

void BookScene::UpdateCard(int num) {
    engine::GameObject* slot = cards ? cards->FindChild("skill" + std::to_string(num + 1)) : nullptr;
    if (!slot) return;
    // An earlier page may have hidden this slot.
    slot->SetActive(true);
    // Pages count from 1: slot 3 on page 2 shows entry 3 + 12 * 1 = 15. A page below 1 would wrap
    // the unsigned product.
    size_t i = size_t(num) + size_t(_cardsNum) * size_t(_curPage - 1);
    if (i >= _cardsData.size()) {
        slot->SetActive(false);
        return;
    }
    const SkillData* skill = JsonDataMgr::GetSkillDataByName(_cardsData[i].Skill);
    if (!skill) return;
    if (Card1UI* face = slot->GetComponent<Card1UI>()) face->UpdateUi(BackCard{*skill, 1});
    // Only a mark of exactly 1 unlocks; absent game data, player data or mark leaves the card
    // locked.
    bool unlocked = false;
    if (FileMgr::GameData && FileMgr::GameData->PlayerData)
        if (const int* mark = FileMgr::GameData->PlayerData->Cards.Get(skill->Card)) unlocked = *mark == 1;
    ui::SetShown(slot, "Button/cd", !unlocked);
    ui::SetShown(slot, "Button/lock", !unlocked);
}

void BookScene::OnToggleClick(engine::GameObject* toggle, bool value) {
    cardpages::LogToggle(toggle, value);
    int position = toggle ? cardpages::TogglePosition(toggle->name) : -1;
    if (position < 0 || position >= _typesNum || position >= int(_cardsType.size())) return;
    _cardsType[position] = value ? 1 : 0;
    UpdateCardsData();
}

void BookScene::pre() {
    _curPage = cardpages::Previous(_curPage, _maxPage);
    UpdateCards();
}

void BookScene::next() {
    _curPage = cardpages::Next(_curPage, _maxPage);
    UpdateCards();
}

void BookScene::Tuichu() { engine::Destroy(gameObject()); }

void BookScene::OnEnable() { BackKey::Listen(this); }

void BookScene::Update() {
    if (BackKey::Released(this)) Tuichu();
}

ENGINE_REGISTER_COMPONENT(BookScene);
