// The trigger hooks: which event words each one picks, and the walk over the
// hand and the equipment skills.
#include <string>
#include <string_view>

#include "combat/BaseRole.h"
#include "combat/TriggerMatch.h"

using namespace std::string_view_literals;

namespace {

using Matcher = SkillControl::Matcher;

// Words are compared as views: lengths first, so most words fail without a
// byte compare.
template <const char* Word>
bool Exact(const std::string& w, const std::string&, const BaseRole*) {
    return std::string_view(w) == std::string_view(Word);
}

// The damage words of one step (1..4): "damageN" for every hit but a heal;
// "physicalN" and "magicN" when the word holds the hit's type.
template <char Step>
bool DamageStep(const std::string& w, const std::string& type, const BaseRole*) {
    if (w.empty() || w.back() != Step) return false;
    const std::string_view stem(w.data(), w.size() - 1);
    const std::string_view t(type);
    if (stem == "damage"sv) return t == "physical"sv || t == "magic"sv || t == "pure"sv;
    if (stem == "physical"sv || stem == "magic"sv) return !type.empty() && w.find(type) != std::string::npos;
    return false;
}

// kill2 for every ally of the dead; kill3 unless the dead is one of the three
// summoned kinds.
bool Kill2(const std::string& w, const std::string&, const BaseRole* dead) {
    const std::string_view word(w);
    if (word == "kill2"sv) return true;
    if (word != "kill3"sv) return false;
    const std::string name = dead && dead->Config ? dead->Config->name : "";
    return name != "z51"sv && name != "z52"sv && name != "z53"sv;
}

constexpr char kStart[] = "start", kEnd[] = "end", kRound1[] = "round1", kRound2[] = "round2",
               kGongji1[] = "gongji1", kGongji2[] = "gongji2", kGongji3[] = "gongji3", kGongji4[] = "gongji4",
               kKill1[] = "kill1", kDead[] = "dead", kRebirth[] = "rebirth", kHp1[] = "hp1", kHp2[] = "hp2",
               kJineng1[] = "jineng1", kJineng2[] = "jineng2", kJineng3[] = "jineng3", kJineng4[] = "jineng4";

void Walk(BaseRole& owner, Matcher match, const std::string& damageType, BaseRole* role, BaseRole* target,
          float damageEx) {
    if (!owner.SkillControl) return;
    ::SkillControl& cards = *owner.SkillControl;
    cards.Chufa(cards.Skills, match, damageType, role, target, damageEx);
    if (!owner.RoleEquip) return;
    // The five slots are made with the combatant and never change after.
    const auto& pieces = owner.RoleEquip->Equips;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (const auto& piece = pieces[i]) cards.Chufa(piece->CurSkills, match, damageType, role, target, damageEx);
}

}  // namespace

#define QUORBANT_TRIGGER(hook, matcher)                                        \
    void BaseRole::hook(BaseRole* role, BaseRole* target, float damageEx) { \
        Walk(*this, matcher, "", role, target, damageEx);                   \
    }
QUORBANT_TRIGGER(OnStart, &Exact<kStart>)
QUORBANT_TRIGGER(OnEnd, &Exact<kEnd>)
QUORBANT_TRIGGER(OnRound1, &Exact<kRound1>)
QUORBANT_TRIGGER(OnRound2, &Exact<kRound2>)
QUORBANT_TRIGGER(OnCastAtting, &Exact<kGongji1>)
QUORBANT_TRIGGER(ByCastAtting, &Exact<kGongji3>)
QUORBANT_TRIGGER(ByCastAtt, &Exact<kGongji4>)
QUORBANT_TRIGGER(OnCastAtt, &Exact<kGongji2>)
QUORBANT_TRIGGER(OnKill1, &Exact<kKill1>)
QUORBANT_TRIGGER(OnKill2, &Kill2)
QUORBANT_TRIGGER(OnRebirth, &Exact<kRebirth>)
QUORBANT_TRIGGER(OnHp1, &Exact<kHp1>)
QUORBANT_TRIGGER(OnHp2, &Exact<kHp2>)
QUORBANT_TRIGGER(OnJineng1, &Exact<kJineng1>)
QUORBANT_TRIGGER(OnJineng2, &Exact<kJineng2>)
QUORBANT_TRIGGER(OnJineng3, &Exact<kJineng3>)
QUORBANT_TRIGGER(OnJineng4, &Exact<kJineng4>)
#undef QUORBANT_TRIGGER

#define QUORBANT_DAMAGE_TRIGGER(hook, step)                                                             \
    void BaseRole::hook(const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx) { \
        Walk(*this, &DamageStep<step>, damageType, role, target, damageEx);                             \
    }
QUORBANT_DAMAGE_TRIGGER(OnCastDamaging, '1')
QUORBANT_DAMAGE_TRIGGER(OnCastDamage, '2')
QUORBANT_DAMAGE_TRIGGER(OnCastHitting, '3')
QUORBANT_DAMAGE_TRIGGER(OnCastHit, '4')
#undef QUORBANT_DAMAGE_TRIGGER

void BaseRole::OnSkillDead(BaseRole* target, float damageEx) {
    Walk(*this, &Exact<kDead>, "", nullptr, target, damageEx);
}

bool MatchDamage2(const std::string& w, const std::string& type, const BaseRole* r) { return DamageStep<'2'>(w, type, r); }
bool MatchGongji2(const std::string& w, const std::string& type, const BaseRole* r) {
    return Exact<kGongji2>(w, type, r);
}
