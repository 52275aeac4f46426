/*
 * Rolls a shop's offers from its config row, shows them in numbered slots and sells them for gold.
 * Init stores the row and UpdateUi fills three lists; index k of a list is shown in slot k + 1,
 * whose widget gets a tag such as "card_2". A click sets the one shared choice, and a buy button
 * turns that widget's tag back into a list index. Buying has two halves: a check of the gold that
 * opens a confirmation, then a confirmed step that takes the item and ends in AfterPurchase. Awake
 * must have found the three rows before Init fills them.
 */
#include "screens/Shop1UI.h"

#include <charconv>

#include "core/config/JsonDataMgr.h"
#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/Card1UI.h"
#include "screens/MainScene.h"
#include "screens/MedicUI.h"
#include "screens/SelectUI.h"
#include "screens/SkillIndex.h"
#include "screens/UiFind.h"
#include "screens/Weapon1UI.h"

using engine::GameObject;

engine::Handle<Shop1UI> Shop1UI::_instance;

namespace {
// These counts are used twice: as the number of offers asked of DropMgr and as the number of slots
// walked when a row is filled. Raising one needs a matching slot in the template, or SlotWidget
// logs an error for it.
constexpr int kCardSlots = 5;
constexpr int kEquipSlots = 5;
constexpr int kMedicSlots = 4;

// Does nothing when there is no map screen, so a purchase goes through without one.
void RefreshMap() {
    if (MainScene* map = MainScene::GetMe()) map->UpdateUi();
}
}  // namespace

void Shop1UI::Awake() {
    _instance = this;
    GameObject* root = gameObject();
    ui::Wire(root, "center/leave", [this] { OnExit(); });
    cards = root->FindChild("center/card");
    ui::Wire(root, "center/card/buy", [this] { OnCardBuy(); });
    ui::Wire(root, "center/card/sell", [this] { OnCardSell(); });
    equips = root->FindChild("center/weapon");
    ui::Wire(root, "center/weapon/buy", [this] { OnEquipBuy(); });
    ui::Wire(root, "center/weapon/sell", [this] { OnEquipSell(); });
    medics = root->FindChild("center/medic");
    ui::Wire(root, "center/medic/buy", [this] { OnMedicBuy(); });
    ui::Wire(root, "center/renew", [this] { OnRefresh(); });
    // The three rows share this one callback; Listed gives their widgets the SelectUI component
    // that takes part in it.
    SelectUI::Listen(SelectUI::Chooser::Shop1, this, [this](GameObject* o) { ChooseCard(o); });
}

void Shop1UI::OnEnable() { BackKey::Listen(this); }

void Shop1UI::Update() {
    if (BackKey::Released(this)) OnExit();
}

// The old row is dropped first, so a node whose type has no row cannot keep the offers of an
// earlier one. With _data empty the three lists come out empty, the slots are hidden and renewing
// costs 0.
void Shop1UI::Init(const SceneGameData& data) {
    _sceneGameData = data;
    _data.reset();
    if (const ShopData* row = JsonDataMgr::GetShopConfigByName(data.type))
        _data = *row;
    else
        engine::Log::Error("shop: no shop row named " + data.type + "; nothing is offered");
    UpdateUi();
    // Written here and not in UpdateUi, because a renewal rolls again from the same row and leaves
    // the cost as it was.
    ui::SetText(gameObject(), "center/renew/tili/Text", std::to_string(_data ? _data->Renew_cost : 0));
}

void Shop1UI::UpdateUi() {
    UpdateGold();
    InitCards();
    InitEquips();
    InitMedics();
}

void Shop1UI::UpdateGold() { ui::SetText(gameObject(), "center/price/Text", FileMgr::GetGoldStr()); }

// ---- the offers --------------------------------------------------------------

void Shop1UI::InitCards() {
    _cardsData = _data ? DropMgr::GetCardList(_data->Card_roll, kCardSlots, true) : std::vector<SkillData>{};
    // The loop covers the slots, not the offers, so that surplus slots are hidden: with 3 offers,
    // slots "4" and "5" go dark. It also brings back slots that a purchase had hidden.
    for (int k = 0; k < kCardSlots; ++k) UpdateCard(k);
}

void Shop1UI::InitEquips() {
    _equipsData = _data ? DropMgr::GetWeaponList(_data->Weapon_roll, kEquipSlots, 0) : std::vector<EquipProperty>{};
    for (int k = 0; k < kEquipSlots; ++k) UpdateEquip(k);
}

void Shop1UI::InitMedics() {
    _medicDatas = _data ? DropMgr::GetMedicList(_data->Medic_roll, kMedicSlots) : std::vector<MedicProperty>{};
    for (int k = 0; k < kMedicSlots; ++k) UpdateMedic(k);
}

// num counts from 0 and the template's slots from "1". With 3 offers, num 2 shows slot "3" and
// returns its widget, while num 3 hides slot "4" and returns nullptr. A nullptr therefore means
// "nothing to fill", and callers stop there before they index their list.
GameObject* Shop1UI::SlotWidget(GameObject* row, int num, std::size_t offers, const char* widget) {
    GameObject* slot = row ? row->FindChild(std::to_string(num + 1)) : nullptr;
    GameObject* w = slot ? slot->FindChild(widget) : nullptr;
    if (!w) {
        engine::Log::Error("shop: no " + std::string(widget) + " in slot " + std::to_string(num + 1));
        return nullptr;
    }
    if (static_cast<std::size_t>(num) >= offers) {
        slot->SetActive(false);
        return nullptr;
    }
    slot->SetActive(true);
    return w;
}

namespace {
// The click and offer components a widget gets the first time it is filled.
SkillIndex* Listed(GameObject* w, const std::string& id) {
    // The widgets are reused by each refill, so both components are looked up before they are
    // added; a second call on the same widget just rewrites the id.
    if (!w->GetComponent<SelectUI>()) w->AddComponent<SelectUI>();
    SkillIndex* index = w->GetComponent<SkillIndex>();
    if (!index) index = w->AddComponent<SkillIndex>();
    index->id = id;
    return index;
}
}  // namespace

std::optional<int> Shop1UI::CardPrice(const SkillData& skill) {
    if (const CardData* row = JsonDataMgr::GetCardDataBySkillName(skill.Number)) return row->price;
    engine::Log::Error("shop: the skill " + skill.Number + " has no card row, so no price");
    return std::nullopt;
}

void Shop1UI::UpdateCard(int num) {
    GameObject* w = SlotWidget(cards.get(), num, _cardsData.size(), "skill");
    if (!w) return;
    Listed(w, "card_" + std::to_string(num));
    const SkillData& offer = _cardsData[num];
    if (Card1UI* face = w->GetComponent<Card1UI>()) face->UpdateUi(BackCard{offer, 0});
    // An offer without a price is still shown, with a blank price; OnCardBuy asks CardPrice again
    // and stops there, so it cannot be bought.
    std::optional<int> price = CardPrice(offer);
    ui::SetText(w->parent(), "price/Text", price ? std::to_string(*price) : "");
}

void Shop1UI::UpdateEquip(int num) {
    GameObject* w = SlotWidget(equips.get(), num, _equipsData.size(), "weapon");
    if (!w) return;
    Listed(w, "equip_" + std::to_string(num));
    const EquipProperty& offer = _equipsData[num];
    if (Weapon1UI* icon = w->GetComponent<Weapon1UI>()) icon->UpdateUi(offer);
    ui::SetText(w->parent(), "price/Text", ui::NumberText(offer.price));
}

void Shop1UI::UpdateMedic(int num) {
    GameObject* w = SlotWidget(medics.get(), num, _medicDatas.size(), "medic button");
    if (!w) return;
    MedicUI* potion = w->GetComponent<MedicUI>();
    if (!potion) potion = w->AddComponent<MedicUI>();
    Listed(w, "medic_" + std::to_string(num));
    const MedicProperty& offer = _medicDatas[num];
    ui::ShowPicture(w, "Image", "Image/" + offer.pic);
    potion->UpdateUi(offer);
    ui::SetText(w->parent(), "price/Text", ui::NumberText(offer.Price));
}

// ---- choosing and buying -------------------------------------------------------

void Shop1UI::ChooseCard(GameObject* card) {
    // One handle serves the three rows, so choosing a potion drops a chosen card.
    ui::ToggleChoice(selectCard, card);
}

// Cuts the prefix out of the tag and reads the rest as a number: "card_3" with "card_" gives 3,
// while "equip_3" with "card_" gives nothing. The number must use up the whole rest, so "card_" or
// "card_3x" is refused. The index is not compared with a list here; callers must check it against
// their own list's size.
std::optional<std::size_t> Shop1UI::ChosenOffer(const std::string& prefix) const {
    GameObject* w = selectCard.get();
    SkillIndex* index = w ? w->GetComponent<SkillIndex>() : nullptr;
    if (!index) return std::nullopt;
    const std::size_t at = index->id.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    std::string rest = index->id;
    rest.erase(at, prefix.size());
    std::size_t k = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), k);
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return k;
}

void Shop1UI::OnCardBuy() {
    std::optional<std::size_t> k = ChosenOffer("card_");
    if (!k || *k >= _cardsData.size()) return;
    // A copy, not a reference: the confirmation callback carries the offer and its price with it
    // and does not depend on what _cardsData holds when it runs.
    const SkillData offer = _cardsData[*k];
    std::optional<int> price = CardPrice(offer);
    if (!price) return;
    // Gold equal to the price is enough: with 50 gold a card at 50 goes on to the confirmation.
    if (FileMgr::GetGold() < static_cast<float>(*price)) {
        SceneMgr::MessageBox3Ui("金币不足!");
        return;
    }
    // The callback holds a handle instead of a bare this and tests it first, so an answer that
    // comes after the shop is gone does nothing.
    engine::Handle<Shop1UI> shop(this);
    SceneMgr::MessageBoxUi(
        "购买卡牌:" + offer.Des_name,
        [shop, offer, p = *price] {
            if (shop) shop->OnCardBuyConfirmed(offer, p);
        },
        nullptr);
}

// Runs like OnCardBuy, but the price is a float in the offer itself, so there is no lookup that
// can fail.
void Shop1UI::OnEquipBuy() {
    std::optional<std::size_t> k = ChosenOffer("equip_");
    if (!k || *k >= _equipsData.size()) return;
    const EquipProperty offer = _equipsData[*k];
    if (FileMgr::GetGold() < offer.price) {
        SceneMgr::MessageBox3Ui("金币不足!");
        return;
    }
    engine::Handle<Shop1UI> shop(this);
    SceneMgr::MessageBoxUi(
        "购买装备:" + offer.name,
        [shop, offer] {
            if (shop) shop->OnEquipBuyConfirmed(offer, offer.price);
        },
        nullptr);
}

void Shop1UI::OnMedicBuy() {
    std::optional<std::size_t> k = ChosenOffer("medic_");
    if (!k || *k >= _medicDatas.size()) return;
    const MedicProperty offer = _medicDatas[*k];
    if (FileMgr::GetGold() < offer.Price) {
        SceneMgr::MessageBox3Ui("金币不足!");
        return;
    }
    engine::Handle<Shop1UI> shop(this);
    SceneMgr::MessageBoxUi(
        "购买药水:" + offer.des,
        [shop, offer] {
            if (shop) shop->OnMedicBuyConfirmed(offer);
        },
        nullptr);
}

void Shop1UI::OnCardBuyConfirmed(const SkillData& row, int price) {
    // The card is added before the gold is taken. On a refusal the slot and the choice stay too,
    // so the player can make room and buy again.
    if (!FileMgr::AddCard(row)) return;  // a full card bag: its toast, nothing paid
    AfterPurchase(static_cast<float>(price));
}

void Shop1UI::OnEquipBuyConfirmed(const EquipProperty& piece, float price) {
    if (!FileMgr::AddEquip(piece)) return;  // a full equipment bag: its toast, nothing paid
    AfterPurchase(price);
}

// Pays by itself before the potion is added, then passes 0 so that AfterPurchase does not charge a
// second time. A potion at 30 gives AddGold(-30) here and no AddGold there.
void Shop1UI::OnMedicBuyConfirmed(const MedicProperty& medic) {
    if (GameObject* w = selectCard.get()) ui::SetShown(w, "Texiao", false);
    float cost = -medic.Price;
    FileMgr::AddGold(cost);
    FileMgr::AddMedic(medic);
    AfterPurchase(0);
}

// Takes the gold unless price is 0, then retires the offer on screen. The widget is fetched first
// because the choice is cleared further down, and its parent, the slot, is still needed.
void Shop1UI::AfterPurchase(float price) {
    GameObject* w = selectCard.get();
    if (w) ui::SetShown(w, "Texiao", false);
    if (price != 0) {
        float cost = -price;
        FileMgr::AddGold(cost);
    }
    // Hides the whole slot, price label included. The offer is not erased from its list: that
    // would shift the later offers, and a tag such as "card_3" would then lead to the wrong one.
    if (w && w->parent()) w->parent()->SetActive(false);
    selectCard.reset();
    UpdateGold();
    RefreshMap();
}

// ---- selling, renewing, leaving ------------------------------------------------

void Shop1UI::OnCardSell() { SceneMgr::CardSellUi(); }

void Shop1UI::OnEquipSell() { SceneMgr::EquipSellUi(); }

// Pays in stamina, and exactly the cost is enough. UpdateUi then rolls the three rows again, which
// also fills and shows the slots emptied by purchases.
void Shop1UI::OnRefresh() {
    const int cost = _data ? _data->Renew_cost : 0;
    const float tili = FileMgr::GetTili();
    if (tili < static_cast<float>(cost)) {
        SceneMgr::MessageBox3Ui("体力不足!");
        return;
    }
    FileMgr::SetTili(tili - static_cast<float>(cost));
    UpdateUi();
}

void Shop1UI::OnExit() { SceneMgr::NextLevelScene(); }

ENGINE_REGISTER_COMPONENT(Shop1UI);
