#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "core/state/EquipProperty.h"

namespace engine {
class Button;
}  // namespace engine

// The backpack (template "Pack scene"): the seven cards of the hand, the
// five worn slots (0 and 1 the hands, 2 the clothes, 3 and 4 the ornaments),
// the equipment bag and the card bag.  Items move by drag and drop; a hand
// card of level 1 or 2 is raised by merging copies from the card bag.  Every
// change goes to the backpack record at once and the screen is rebuilt from
// it; closing opens the map anew, which saves.
class Backpack1UI : public engine::Component {
public:
    static engine::Handle<Backpack1UI> _instance;

    // Template fields.
    engine::Handle<engine::GameObject> curEquipPack;  // "weapon bg1".."weapon bg5"
    engine::Handle<engine::GameObject> curSkillPack;  // "skill bg1".."skill bg7"
    engine::Handle<engine::GameObject> skillUpPack;   // "skill up1".."skill up7"
    engine::Handle<engine::GameObject> equipPack;     // the equipment bag list
    engine::Handle<engine::GameObject> skillPack;     // the card bag list
    engine::Handle<engine::GameObject> enableUi1, enableUi2, enableUi3, enableUi4, enableUi5;
    // Where the bag lists put their items: the first cell's centre, the step
    // between cells, items per row and the items' scale.
    engine::Vector2 equipStart{0, 0}, equipStep{160, -160};
    int equipColumns = 4;
    float equipScale = 1;
    engine::Vector2 skillStart{0, 0}, skillStep{130, -180};
    int skillColumns = 6;
    float skillScale = 0.5f;

    engine::Handle<engine::GameObject> back;  // "center/equips_overtake", the bag area
    engine::Handle<engine::Button> exit;      // "right up/Close"
    engine::Handle<engine::GameObject> curTarget;    // the slot under the pointer
    engine::Handle<engine::GameObject> curEquipBack;  // the bag area while the pointer is over it

    void Fields(engine::FieldReader& f) override;
    // Creation: wires the buttons and builds everything.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateUi();
    void UpdateEnable();
    void UpdateCurSkills();
    void UpdateCurWeapons();
    void UpdateEquipPack();
    void UpdateSkillPack();
    void UpdateSkillUp();
    void Click_levelup(engine::GameObject* btn);
    void Pack2Cur(engine::GameObject* t);
    void DeleteTarget(engine::GameObject* t);
    void Card2Skill(engine::GameObject* t, int index);
    void Equip2Weapon(engine::GameObject* t, int index);
    void Cur2Pack(engine::GameObject* t);
    void Weapon2Equip(engine::GameObject* t, int index);
    void Tuichu();

    // The number that follows word in name (such as 3 for "skill bg3").
    static std::optional<int> NumberAfter(const std::string& name, const std::string& word);

private:
    // A face the screen made and what it shows: a card (its number, and for
    // a bag stack its key and count) or a piece.  A rebuild keeps a face that
    // would be made again just the same and builds the rest anew.
    struct Shown {
        engine::Handle<engine::GameObject> face;
        std::string card, key;
        int count = 0;
        std::optional<EquipProperty> piece;
    };
    bool Keeps(const Shown& shown, const engine::GameObject* parent) const;
    // Keeps the faces of the list that show the same from the start on;
    // destroys every other live child of the list; answers how many are kept.
    std::size_t KeepFirst(engine::GameObject* list, std::vector<Shown>& shown, const std::vector<Shown>& wanted) const;

    bool hadExcludeDrag_ = false;
    std::array<Shown, 7> hand_;
    std::array<Shown, 5> worn_;
    std::vector<Shown> equips_, cards_;
};
