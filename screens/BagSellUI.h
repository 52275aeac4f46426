#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/state/GameData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/SelectUI.h"

// What the card and the equipment sell screens share: a list of the bag's
// items in numbered slots, a choice of any of them with the running total at
// CommonConfig::cost_price of their price, and the sale after a confirmation.
// The subclasses name their slots, indexes, prices and the bag they sell from.
class BagSellUI : public engine::Component {
public:
    // Chosen widgets by their SkillIndex.index, in index order.
    std::map<int, engine::Handle<engine::GameObject>> selectEquips;

    // Creation: wires the close and sell buttons, then lists the bag.
    void Awake() override;

    // "center/Price" = "0", every slot emptied, one widget per bag item.
    void InitCards();
    // Toggles the widget's index and redraws the glows and the total.
    void ChooseCard(engine::GameObject* card);
    // The confirmation box for the chosen items (shown also when none is chosen).
    void OnSell();
    void OnCloseClick();
    // Glows of the chosen widgets and "center/Price" = floor of their total.
    void Redraw();

protected:
    virtual SelectUI::Chooser Kind() const = 0;
    virtual const char* ListPath() const = 0;   // the object holding the slots
    virtual const char* ClosePath() const = 0;  // the close button
    virtual std::string SlotName(int n) const = 0;  // slot of the n-th item, n from 1
    virtual int IndexOf(int n) const = 0;           // SkillIndex.index of the n-th item
    virtual int ItemCount() const = 0;
    // Makes the widget of the n-th item in slot; nullptr when it cannot.
    virtual engine::GameObject* MakeItem(engine::GameObject* slot, int n) = 0;
    // The unit price of a listed widget; nothing when it shows no item.
    virtual std::optional<float> UnitPrice(engine::GameObject* widget) const = 0;
    virtual const char* BoxText() const = 0;
    // Sets aside the widget's item for the sale; false when it shows none.
    virtual bool TakeForSale(engine::GameObject* widget) = 0;
    // Hands over what TakeForSale set aside, as the removal from the bag.
    virtual std::function<void()> TakeRemoval() = 0;

public:
    // The OK action of the sale box: the unrounded total in (raised by the
    // gold specials), the items out, the list rebuilt, the shop's gold text
    // and the map brought up to date.
    void OnSellConfirmed(float gold, const std::function<void()>& removal);

protected:
    engine::GameObject* List() const;
    // The run's backpack, nullptr when no run is in progress.
    static const BackpackData* Bag();

private:
    bool IsMine(const engine::GameObject* widget) const;
};
