#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/config/SceneRecords.h"
#include "core/config/SkillRecords.h"
#include "core/state/EquipProperty.h"
#include "core/state/MedicProperty.h"
#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

// The shop of a shop node (template "shop"): five cards, five pieces and
// four potions rolled from the node's shop row, bought for the run's gold
// after a confirmation; the sell screens open from here, and stamina buys a
// fresh roll of every row.  One choice serves all three rows.  Nothing of the
// shop is saved: the offers live only in the screen.
class Shop1UI : public engine::Component {
public:
    // The shop's template (the hub opens it, the bot reads it).
    static constexpr const char* kTemplate = "shop";
    static engine::Handle<Shop1UI> _instance;

    SceneGameData _sceneGameData;
    std::optional<ShopData> _data;                 // the shop row of the node's type
    engine::Handle<engine::GameObject> cards;      // "center/card", slots "1".."5"
    engine::Handle<engine::GameObject> equips;     // "center/weapon", slots "1".."5"
    engine::Handle<engine::GameObject> medics;     // "center/medic", slots "1".."4"
    std::vector<SkillData> _cardsData;
    std::vector<EquipProperty> _equipsData;
    std::vector<MedicProperty> _medicDatas;
    engine::Handle<engine::GameObject> selectCard;  // the chosen offer, or none

    // Creation: wires the buttons and listens for clicks on listed widgets.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Init(const SceneGameData& data);
    void UpdateUi();
    void UpdateGold();
    void InitCards();
    void InitEquips();
    void InitMedics();
    void UpdateCard(int num);
    void UpdateEquip(int num);
    void UpdateMedic(int num);
    void ChooseCard(engine::GameObject* card);
    void OnCardBuy();
    void OnEquipBuy();
    void OnMedicBuy();
    void OnCardBuyConfirmed(const SkillData& row, int price);
    void OnEquipBuyConfirmed(const EquipProperty& piece, float price);
    void OnMedicBuyConfirmed(const MedicProperty& medic);
    void OnCardSell();
    void OnEquipSell();
    void OnRefresh();
    void OnExit();

    // The price of a card offer: its card row's price; nothing (logged) when
    // the skill has no card row.
    static std::optional<int> CardPrice(const SkillData& skill);

private:
    // The offer index of the chosen widget when its id belongs to the row of
    // prefix; nothing otherwise.
    std::optional<std::size_t> ChosenOffer(const std::string& prefix) const;
    // Filling slot num + 1 of a row: the widget, or nullptr when the slot
    // was hidden (no offer) or is missing from the template.
    engine::GameObject* SlotWidget(engine::GameObject* row, int num, std::size_t offers, const char* widget);
    // Steps shared by every purchase once the item is taken.
    void AfterPurchase(float price);
};
