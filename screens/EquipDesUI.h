#pragma once
#include <optional>
#include <vector>

#include "core/state/EquipProperty.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Weapon1UI;

// The equipment compare popup (template "weapon compare"): the worn pieces of
// the same kind, marked as worn, then the pressed piece with its skills.
class EquipDesUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> list;  // the blocks
    engine::Handle<Weapon1UI> _cardUi;        // the icon that opened it

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(const EquipProperty& equipProperty, Weapon1UI* ui);
    void OnPointerClick(engine::PointerEventData&) override;

    // The worn slots compared with a piece of this kind, in showing order:
    // hands 1 then 0, clothes 2, ornaments 3 then 4, none for "none".
    static std::vector<int> CompareSlots(EquipType type);
    // The five worn slots of the player's hero (empty ones nothing).
    static std::vector<std::optional<EquipProperty>> WornPieces();
    // The same piece (the pressed one may be a worn piece itself).
    static bool SamePiece(const EquipProperty& a, const EquipProperty& b);
};
