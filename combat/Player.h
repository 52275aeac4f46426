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

    // The player's turn: pauses the roster and waits for the player (or, with
    // auto fight, casts and strikes at once).
    void Action() override;
    // Ends the player's turn with its weapon attacks.
    void OnAttack() override;
    using BaseRole::OnAttackEx;
    void OnAttackEx(BaseRole* target) override;
    // The fight is lost (once).
    void OnDead(BaseRole* role, int lv, float damageEx) override;
    bool IsPlayer() const final { return true; }
    // Shows the enemy panel of the current default target.
    void ShowEnemyDes();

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

private:
    bool lost_ = false;
};
