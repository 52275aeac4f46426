#pragma once
#include "combat/BaseRole.h"

// The player's hero.  Its getters also write the stat texts of the fight
// screen and the map screen.
class Player : public BaseRole {
public:
    using BaseRole::BaseRole;

    float GetCurSpeed() override;
    float GetCurAtt() override;
    float GetCurArmor() override;
    float GetCurPhysical_res() override;
    float GetCurMagic_res() override;
    float GetDamage_res() override;
    float GetStrength() override;
    float GetAgility() override;
    float GetIntellect() override;
    float GetLucky() override;
    float GetHealth() override;
    float GetMana() override;

    // Casting a card of the hand (`index` is its place in the hand) onto the
    // board: with no chosen combatant, or onto the board named `camp` at the
    // position `pos`.  The texts come from the drag and are parsed with a check:
    // a text that is not a whole number, or an index outside the hand, casts
    // nothing.  Returns whether the card was cast.
    bool OnSkill(int index);
    bool OnSkill(const std::string& camp, const std::string& pos, const std::string& index);
    bool OnSkill(const std::string& camp, int pos, int index);

    // The card at a place of the hand, or nothing.
    std::shared_ptr<BaseSkill> CardAt(int index) const;
};
