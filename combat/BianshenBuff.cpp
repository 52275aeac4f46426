/*
 * Changes the bearer's picture when a buff starts and puts it back when the buff ends; the
 * transformation also scales HP and gives the bearer its old card back. Start places no card
 * itself: End finds the replaced one in EffectControl's tempSkill, with its slot in CardIndex. The
 * _swapped flag links the two halves, so a picture is put back only if the swap worked.
 */
#include "combat/BianshenBuff.h"

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "combat/BuffControl.h"
#include "combat/Player.h"

namespace {
BaseRole* BearerOf(const BaseBuff& b) { return b.BuffControl ? b.BuffControl->Role : nullptr; }
}  // namespace

bool SwapRolePicture(BaseBuff& buff, std::string& kept) {
    BaseRole* bearer = BearerOf(buff);
    auto view = bearer ? bearer->View() : nullptr;
    if (!view) return false;
    const std::string before = view->RolePicture();
    // `kept` is written only after the view accepts the new picture, so a failed swap leaves it
    // untouched.
    if (!view->SetRolePicture("Image/" + buff.S("1"))) return false;
    kept = before;
    return true;
}

void RestoreRolePicture(BaseBuff& buff, std::string& kept) {
    BaseRole* bearer = BearerOf(buff);
    if (auto view = bearer ? bearer->View() : nullptr) view->SetRolePicture(kept);
}

void BianshenBuff::Start() {
    BaseBuff::Start();
    BaseRole* bearer = BearerOf(*this);
    if (!bearer) return;
    // With Float "6" at 0.5, 200 HP is set to 300; End divides by the same 1.5, so 150 HP left by
    // then becomes 100.
    bearer->SetCurHp(bearer->GetCurHp() * (1 + F("6")));
    if (dynamic_cast<Player*>(bearer))
        if (auto fight = CombatViews::Fight()) fight->UpdateCurSkills();
    _swapped = SwapRolePicture(*this, _sprite);
}

void BianshenBuff::End() {
    BaseBuff::End();
    BaseRole* bearer = BearerOf(*this);
    if (!bearer || !skill || !bearer->SkillControl) return;
    ::SkillControl& cards = *bearer->SkillControl;
    auto replaced = cards.EffectControl ? cards.EffectControl->tempSkill : nullptr;
    const int slot = replaced ? replaced->CardIndex : -1;
    // These checks come before the first undo step, so HP, card and picture are put back together
    // or not at all.
    if (!replaced || slot < 0 || slot >= static_cast<int>(cards.Skills.size()) || !cards.Skills[slot]) return;
    bearer->SetCurHp(bearer->GetCurHp() / (1 + F("6")));
    // The special leaving is the transformed card's own: the replaced card's
    // special stays with it while it is put aside.
    cards.SpecialControl->RemoveSpecialOf(skill.get());
    // The transformed card is shut down while it still holds the slot; SetCard then gives the slot
    // to the replaced one.
    skill->Shutdown();
    cards.SetCard(static_cast<size_t>(slot), replaced);
    bearer->StatsChanged();
    // `replaced` was read before this reset, which marks that no card is put aside any more.
    cards.EffectControl->tempSkill.reset();
    if (dynamic_cast<Player*>(bearer))
        if (auto fight = CombatViews::Fight()) {
            fight->UpdateCurSkills();
            fight->UpdateRoleIconHero();
            fight->UpdateRoleIconEnemy();
            fight->UpdateRoleDesHero();
            fight->UpdateRoleDesEnemy();
        }
    if (_swapped) RestoreRolePicture(*this, _sprite);
}

void BianYangBuff::Start() { _swapped = SwapRolePicture(*this, _sprite); }

void BianYangBuff::End() {
    if (_swapped) RestoreRolePicture(*this, _sprite);
}
