#pragma once
#include <vector>

#include "core/config/SceneRecords.h"
#include "core/state/EquipProperty.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}  // namespace engine

// The equipment reward after a won fight (template "weapon get"): every
// offered piece starts chosen; OK puts the chosen ones into the bag in the
// order they were chosen, then the settlement opens.
class ChooseWeaponUI : public engine::Component {
public:
    static engine::Handle<ChooseWeaponUI> _instance;
    static ChooseWeaponUI* GetMe() { return _instance.get(); }

    engine::Handle<engine::Button> btn1;       // OK, "center/queding"
    engine::Handle<engine::Button> btn2;       // close, "center/close"
    engine::Handle<engine::GameObject> panel;  // the item row (set in the template)
    // The chosen equipment widgets, in the order they were chosen.
    std::vector<engine::Handle<engine::GameObject>> selectEquips;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    // A luck-weighted count of pieces of the group's equipment roll.
    void Init(const MonsterGroupData& monsterGroupData);
    void InitCards(const std::vector<EquipProperty>& equips);
    // Toggles one piece in or out of the choice.
    void ChooseCard(engine::GameObject* obj);
    void Click_OK();
    void Click_No();
    void OnBack();

private:
    bool left_ = false;
};
