/*
 * Fills in the equipment side of the shared sell screen. Items come from the bag, prices from the
 * icons, and TakeForSale collects copies of the chosen pieces in sale_. It has to run for each of
 * them before TakeRemoval hands the collection over.
 */
#include "screens/EquipSellUI.h"

#include <utility>

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "screens/Weapon1UI.h"

engine::Handle<EquipSellUI> EquipSellUI::_instance;

void EquipSellUI::Awake() {
    _instance = this;
    BagSellUI::Awake();
}

int EquipSellUI::ItemCount() const {
    const BackpackData* bag = Bag();
    return bag ? static_cast<int>(bag->equips.size()) : 0;
}

engine::GameObject* EquipSellUI::MakeItem(engine::GameObject* slot, int n) {
    const BackpackData* bag = Bag();
    // Items count from 1, so n = 1 is equips[0] and n = size is the last piece.
    if (!bag || n < 1 || n > static_cast<int>(bag->equips.size())) return nullptr;
    return SceneMgr::EquipUI(slot, bag->equips[n - 1]);
}

std::optional<float> EquipSellUI::UnitPrice(engine::GameObject* widget) const {
    Weapon1UI* icon = widget->GetComponent<Weapon1UI>();
    if (!icon) return std::nullopt;
    return icon->equipProperty.price;
}

bool EquipSellUI::TakeForSale(engine::GameObject* widget) {
    Weapon1UI* icon = widget->GetComponent<Weapon1UI>();
    if (!icon) return false;
    sale_.push_back(icon->equipProperty);
    return true;
}

std::function<void()> EquipSellUI::TakeRemoval() {
    // The exchange moves the pieces into the returned function and leaves sale_ empty, so the next
    // sale doesn't remove them again.
    return [pieces = std::exchange(sale_, {})]() mutable { FileMgr::RemoveEquip(pieces, 0); };
}

ENGINE_REGISTER_COMPONENT(EquipSellUI);
