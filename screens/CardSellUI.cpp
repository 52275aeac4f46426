/*
 * Supplies the card side of the sell screen: how many stacks there are, the face for each slot,
 * its price and its removal. TakeForSale collects the rows of chosen faces in sale_, and
 * TakeRemoval then moves them into a function that takes them out of the bag.
 */
#include "screens/CardSellUI.h"

#include <utility>

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "screens/Card1UI.h"
#include "screens/Shop1UI.h"

engine::Handle<CardSellUI> CardSellUI::_instance;

void CardSellUI::Awake() {
    _instance = this;
    BagSellUI::Awake();
}

int CardSellUI::ItemCount() const {
    const BackpackData* bag = Bag();
    return bag ? static_cast<int>(bag->cards.size()) : 0;
}

engine::GameObject* CardSellUI::MakeItem(engine::GameObject* slot, int n) {
    const BackpackData* bag = Bag();
    if (!bag) return nullptr;
    int at = 1;
    // n counts from 1 in the iteration order of the bag, so n = 1 is the first stack; an n past
    // the end gives nullptr.
    for (const auto& [key, stack] : bag->cards)
        if (at++ == n) return SceneMgr::CardUI(slot, stack);
    return nullptr;
}

std::optional<float> CardSellUI::UnitPrice(engine::GameObject* widget) const {
    Card1UI* face = widget->GetComponent<Card1UI>();
    if (!face || face->cardData.Number.empty()) return std::nullopt;
    std::optional<int> price = Shop1UI::CardPrice(face->cardData);
    if (!price) return std::nullopt;
    return static_cast<float>(*price);
}

bool CardSellUI::TakeForSale(engine::GameObject* widget) {
    Card1UI* face = widget->GetComponent<Card1UI>();
    if (!face) return false;
    sale_.push_back(face->cardData);
    return true;
}

std::function<void()> CardSellUI::TakeRemoval() {
    // The exchange empties sale_ for the next sale, and the function owns its rows, so it does not
    // depend on this screen still existing.
    return [cards = std::exchange(sale_, {})]() mutable { FileMgr::RemoveCard(cards, 0); };
}

ENGINE_REGISTER_COMPONENT(CardSellUI);
