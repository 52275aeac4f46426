// The trigger hooks: which event words each one picks, and the walk over the
// hand and the equipment skills.
#include <string>
#include <string_view>

#include "combat/BaseRole.h"

using namespace std::string_view_literals;

namespace {

using W = TriggerWord;

const std::string kNoType;

// The walks of a hook whose words the hand or the worn pieces carry.
[[gnu::noinline]] void WalkCarried(BaseRole& owner, bool cards, TriggerWords words, const std::string& damageType,
                                   BaseRole* role, BaseRole* target, float damageEx) {
    ::SkillControl& hand = *owner.SkillControl;
    if (cards) hand.Chufa(hand.Skills, words, damageType, role, target, damageEx);
    if (!owner.RoleEquip) return;
    // The five slots and their skills are made with the combatant and never
    // change after: only the pieces with skills, and only for their words.
    const ::RoleEquip& pieces = *owner.RoleEquip;
    if (!(pieces.Words() & words)) return;
    for (const ::BaseEquip* piece : pieces.SkilledPieces())
        hand.Chufa(piece->CurSkills, words, damageType, role, target, damageEx);
}

// Most hooks find their words neither in the hand nor on the worn pieces (whose
// words never change): that check costs the hook no frame of its own.
inline void Walk(BaseRole& owner, TriggerWords words, const std::string& damageType, BaseRole* role,
                 BaseRole* target, float damageEx) {
    if (!owner.SkillControl) return;
    const bool cards = (owner.SkillControl->Words() & words) != 0;
    if (!cards && !(owner.RoleEquip && (owner.RoleEquip->Words() & words))) return;
    WalkCarried(owner, cards, words, damageType, role, target, damageEx);
}

}  // namespace

#define QUORBANT_TRIGGER(hook, words)                                       \
    void BaseRole::hook(BaseRole* role, BaseRole* target, float damageEx) { \
        Walk(*this, words, kNoType, role, target, damageEx);                \
    }
QUORBANT_TRIGGER(OnStart, Words(W::start))
QUORBANT_TRIGGER(OnEnd, Words(W::end))
QUORBANT_TRIGGER(OnRound1, Words(W::round1))
QUORBANT_TRIGGER(OnRound2, Words(W::round2))
QUORBANT_TRIGGER(OnCastAtting, Words(W::gongji1))
QUORBANT_TRIGGER(ByCastAtting, Words(W::gongji3))
QUORBANT_TRIGGER(ByCastAtt, Words(W::gongji4))
QUORBANT_TRIGGER(OnCastAtt, Words(W::gongji2))
QUORBANT_TRIGGER(OnKill1, Words(W::kill1))
// kill2 for every ally of the dead; kill3 unless the dead is one of the three
// summoned kinds.
QUORBANT_TRIGGER(OnKill2, Words(W::kill2, W::kill3))
QUORBANT_TRIGGER(OnRebirth, Words(W::rebirth))
QUORBANT_TRIGGER(OnHp1, Words(W::hp1))
QUORBANT_TRIGGER(OnHp2, Words(W::hp2))
QUORBANT_TRIGGER(OnJineng1, Words(W::jineng1))
QUORBANT_TRIGGER(OnJineng2, Words(W::jineng2))
QUORBANT_TRIGGER(OnJineng3, Words(W::jineng3))
QUORBANT_TRIGGER(OnJineng4, Words(W::jineng4))
#undef QUORBANT_TRIGGER

// The damage words of one step (1..4): "damageN" for every hit but a heal;
// "physicalN" and "magicN" when the word holds the hit's type.
#define QUORBANT_DAMAGE_TRIGGER(hook, step)                                                             \
    void BaseRole::hook(const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx) { \
        Walk(*this, DamageWords(step), damageType, role, target, damageEx);                             \
    }
QUORBANT_DAMAGE_TRIGGER(OnCastDamaging, 1)
QUORBANT_DAMAGE_TRIGGER(OnCastDamage, 2)
QUORBANT_DAMAGE_TRIGGER(OnCastHitting, 3)
QUORBANT_DAMAGE_TRIGGER(OnCastHit, 4)
#undef QUORBANT_DAMAGE_TRIGGER

bool BaseRole::Carries(TriggerWords words) const {
    if (RoleEquip && (RoleEquip->Words() & words)) return true;
    return SkillControl && (SkillControl->Words() & words);
}

void BaseRole::OnSkillDead(BaseRole* target, float damageEx) {
    Walk(*this, Words(W::dead), kNoType, nullptr, target, damageEx);
}
