/*
 * Fills the compare popup from the worn slots that match the pressed piece's type, then adds the
 * piece itself last. A click closes the popup through the icon that opened it, if that icon still
 * exists.
 */
#include "screens/EquipDesUI.h"

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/json/Json.h"
#include "screens/Weapon1UI.h"

void EquipDesUI::Fields(engine::FieldReader& f) { f("list", list); }

std::vector<int> EquipDesUI::CompareSlots(EquipType type) {
    switch (type) {
        case EquipType::twohand:
        case EquipType::onehand: return {1, 0};
        case EquipType::clothes: return {2};
        case EquipType::ornament: return {3, 4};
        default: return {};
    }
}

std::vector<std::optional<EquipProperty>> EquipDesUI::WornPieces() {
    // The hero's worn pieces are the saved worn slots of the run.
    if (FileMgr::GameData && FileMgr::GameData->BackpackData) return FileMgr::GameData->BackpackData->curEquips;
    return {};
}

bool EquipDesUI::SamePiece(const EquipProperty& a, const EquipProperty& b) {
    // Compared by written content, so two separate pieces with identical data count as the same
    // one.
    return json::Write(a) == json::Write(b);
}

void EquipDesUI::UpdateUi(const EquipProperty& piece, Weapon1UI* ui) {
    _cardUi = ui;
    std::vector<std::optional<EquipProperty>> worn = WornPieces();
    for (int slot : CompareSlots(piece.type)) {
        // A piece worn in slot 0 and pressed there is skipped here, so only slot 1 is shown beside
        // it, if filled.
        if (slot >= int(worn.size()) || !worn[slot] || SamePiece(*worn[slot], piece)) continue;
        SceneMgr::EquipDesUi2(list.get(), *worn[slot], true, false);
    }
    SceneMgr::EquipDesUi2(list.get(), piece, false, true);
}

void EquipDesUI::OnPointerClick(engine::PointerEventData&) {
    if (Weapon1UI* opener = _cardUi.get())
        opener->HideDes();
    else
        SceneMgr::CloseDes();
}

ENGINE_REGISTER_COMPONENT(EquipDesUI);
