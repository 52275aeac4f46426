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
};
