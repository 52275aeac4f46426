// Turning one weapon attack or one cast into its hits.
#include <string>

#include "combat/BaseRole.h"
#include "combat/CastDepth.h"
#include "combat/Lent.h"
#include "combat/PreSkill.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include <string_view>

using namespace std::string_view_literals;

namespace {

// The attack state of one attack or cast, queued before its list is filled.
std::shared_ptr<StateList> QueueAttack(BaseRole& actor, const SkillData& data) {
    // The caller and the queued state are handed the same list, so the records pushed during the
    // round need no second call. Without a state control the list is still returned, and the hit
    // loops can fill it unchecked.
    auto hits = std::allocate_shared<StateList>(Recycled<StateList>());
    if (actor.StateControl) actor.StateControl->AddStateList(RoleStateData(StateType::att, hits, data.Xiaoguo1.Animator));
    return hits;
}

// Whether a living member of the set carries one of the words: when none
// does, walking the set for them fires nothing and changes nothing.
bool AnyCarries(const RoleSet& set, TriggerWords words) {
    bool any = false;
    set.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        if (!any && r && !r->IsDead && r->Carries(words)) any = true;
    });
    return any;
}

// A duel or taunt steers attacks only while its source stands alive.
std::shared_ptr<BaseRole> LivingSource(const std::shared_ptr<BaseBuff>& b) {
    // Null covers no buff, no source and a dead source alike; the attack loop then leaves its
    // recipients as they were.
    if (!b || !b->Target || b->Target->IsDead) return nullptr;
    return b->Target;
}

}  // namespace

void BaseRole::OnAttackEx(const SkillData* mode, std::shared_ptr<BaseRole> target, float damageEx, bool isdouble) {
    if (!mode) return;
    if (BuffControl->IsJiaoxie()) {
        engine::Log::Info("缴械...");
        return;
    }
    const float m = BuffControl->GetAttMiss();
    // A chance of 0.3 misses when the roll is below 0.3. With no miss chance no random number is
    // drawn.
    if (m > 0 && m > engine::Random::value()) {
        engine::Log::Info("攻击失误...");
        return;
    }
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug(std::to_string(RoleIndex) + "发动攻击" + mode->Des_name);
    if (!target) target = GetAttTarget(mode->Target);
    if (!target) return;
    OnAttacking_att(nullptr, *mode, target, damageEx, 0, isdouble);
}

// Resolves each recipient in a fixed order: "atting" triggers, effect, damage figure, damage
// dealt, buffs, "att" triggers. A later step therefore sees whatever the earlier ones changed.
void BaseRole::OnAttacking_att(const std::shared_ptr<BaseSkill>& card, const SkillData& data,
                               std::shared_ptr<BaseRole> target, float damageEx, int timer, bool isdouble) {
    // Triggers and effects can start further casts from inside this one. When the depth guard
    // refuses, the attack ends before anything is queued.
    CastDepth depth;
    if (!depth.Ok()) return;
    const auto self = shared_from_this();
    const bool chainScope = data.Target.Target_scope.find("chain") != std::string::npos;
    // The test stands at the bottom, so one round runs even when Time is 0. From timer 0, a Time
    // of 3 gives rounds 0, 1 and 2; from timer 2 it gives one.
    for (int round = timer;; ++round) {
        // The round's recipients, in room lent for the round.
        Lent<RoleList> lent;
        RoleList& targets = *lent;
        // Recipients are gathered anew each round, since the previous round's hits may have
        // changed who qualifies.
        OnAttackingTargets(data.Target, data, target, false, targets);
        // A living taunt source replaces the whole list, even an empty one. The duel is checked
        // second, so it wins when both hold.
        if (auto taunt = LivingSource(BuffControl->GetChaofeng())) targets = {taunt};
        if (auto duel = LivingSource(BuffControl->GetJuedou())) targets = {duel};
        auto hits = QueueAttack(*this, data);
        int n = 0;
        for (const auto& t : targets) {
            if (!t) continue;
            auto record = std::allocate_shared<StateData>(Recycled<StateData>(), self, t);
            hits->push_back(record);
            // A double attack still applies its effect, damage and buffs; only the four trigger
            // hooks are left out.
            if (!isdouble) {
                OnCastAtting(this, t.get(), damageEx);
                t->ByCastAtting(this, t.get(), damageEx);
            }
            t->OnEffect(card, this, data, 0, damageEx, false);
            const float amount =
                t->OnDamage(this, data.Xiaoguo1.Damage, record.get(), n, data.Target.Damage_per, true, damageEx);
            t->DealDamage(this, amount, true, record.get());
            t->OnBuff(self, data);
            if (!isdouble) {
                t->ByCastAtt(this, t.get(), damageEx);
                OnCastAtt(this, t.get(), damageEx);
            }
            n += 1;
            // Outside chain scopes the index passed to OnDamage runs 0, 1, 1, 1: the first
            // recipient is told apart from the rest, which all count alike. A chain keeps counting
            // 0, 1, 2, 3.
            if (n == 2 && !chainScope) n = 1;
        }
        if (!(round + 1 < data.Xiaoguo1.Time)) break;
    }
}

void BaseRole::OnSkillEx(const std::shared_ptr<BaseSkill>& card, const SkillData& mode, std::shared_ptr<BaseRole> target,
                         int pos, float damageEx, bool isHeroPos, bool isDouble) {
    CastDepth depth;
    if (!depth.Ok()) return;
    if (!isDouble) {
        const EffectData* e = JsonDataMgr::GetEffectDataByName(mode.Xiaoguo1.Effect);
        // A repeat must not overwrite the cast it repeats, and a "duochongshifa" effect is not
        // remembered either. The mode is handed over by address, so it has to outlive the stored
        // PreSkill.
        if (!e || e->Type != "duochongshifa"sv)
            SkillControl->EffectControl->PreSkill =
                std::make_shared<PreSkill>(card, &mode, target, pos, damageEx, isHeroPos, weak_from_this());
    }
    // Other skill types stop here: remembered above, but with no triggers and no hits.
    if (mode.Skill_type != 0) return;
    BaseRole* t = target.get();
    if (RoleSet* enemies = GetEnemys(); enemies && AnyCarries(*enemies, Words(TriggerWord::jineng4)))
        for (const auto& e : enemies->Values())
            if (e && !e->IsDead) e->OnJineng4(this, t, damageEx);
    OnJineng3(this, t, damageEx);
    OnAttacking_skill(card, mode, target, pos, damageEx, 0, isHeroPos);
    if (!isDouble) OnJineng1(this, t, damageEx);
    // Asked again rather than reused from before the hits, which may have killed enemies or
    // changed their cards.
    if (RoleSet* enemies = GetEnemys(); enemies && AnyCarries(*enemies, Words(TriggerWord::jineng2)))
        for (const auto& e : enemies->Values())
            if (e && !e->IsDead) e->OnJineng2(this, t, damageEx);
}

// Unlike the weapon loop, this one ignores taunt and duel, calls no per-target trigger hooks
// itself and passes isAtt as false.
void BaseRole::OnAttacking_skill(const std::shared_ptr<BaseSkill>& card, const SkillData& data,
                                 std::shared_ptr<BaseRole> target, int pos, float damageEx, int timer,
                                 bool isHeroPos) {
    CastDepth depth;
    if (!depth.Ok()) return;
    const auto self = shared_from_this();
    for (int round = timer;; ++round) {
        if (auto v = View()) v->ShowSkillName(data.Des_name);
        // The round's recipients, in room lent for the round.
        Lent<RoleList> lent;
        RoleList& targets = *lent;
        OnAttackingTargets(data.Target, data, target, isHeroPos, targets);
        auto hits = QueueAttack(*this, data);
        std::string key = data.Xiaoguo1.Damage;
        int n = 0;
        for (const auto& t : targets) {
            // With "enemy", the damage key is chosen per recipient: foes take the second one,
            // allies the first. Both branches assign it, so nothing carries over from the previous
            // recipient.
            if (data.Target.Special_target == "enemy"sv && t)
                key = IsEnemy(t.get()) ? data.Xiaoguo2.Damage : data.Xiaoguo1.Damage;
            if (!t) continue;
            auto record = std::allocate_shared<StateData>(Recycled<StateData>(), self, t);
            hits->push_back(record);
            t->OnEffect(card, this, data, pos, damageEx, isHeroPos);
            const float amount = t->OnDamage(this, key, record.get(), n, data.Target.Damage_per, false, damageEx);
            t->DealDamage(this, amount, true, record.get());
            t->OnBuff(self, data);
            // Not capped here: three recipients get 0, 1 and 2.
            n += 1;
        }
        if (!(round + 1 < data.Xiaoguo1.Time)) break;
    }
}

// Runs on the recipient, with the caster passed separately.
void BaseRole::OnEffect(const std::shared_ptr<BaseSkill>& card, BaseRole* caster, const SkillData& data, int pos,
                        float damageEx, bool isHeroPos) {
    const std::string* name = &data.Xiaoguo1.Effect;
    // Tested before the switch below, so a first effect of "none" also rules out the second.
    if (*name == "none"sv) return;
    // The second effect needs all three: a "friend" target, a hero position and a captured monster
    // on the recipient's side.
    if (data.Target.Special_target == "friend"sv && isHeroPos) {
        const std::string captured = GetBuzhuo();
        if (!captured.empty() && captured != "none"sv) name = &data.Xiaoguo2.Effect;
    }
    const EffectData* e = JsonDataMgr::GetEffectDataByName(*name);
    if (!e) {
        engine::Log::Info("没有这个effect_config:" + *name);
        return;
    }
    CastDepth depth;
    if (!depth.Ok()) return;
    SkillControl->EffectControl->OnEffect(card, *e, caster, pos, damageEx);
}

void BaseRole::OnBuff(const std::shared_ptr<BaseRole>& source, const SkillData& data) {
    if (BuffControl->IsMomian()) return;
    // A boss takes this single buff in place of the usual two.
    if (data.Target.Special_target == "boss"sv && Config->type == "boss"sv) {
        BuffControl->AddBuff(data.Xiaoguo2.buff1, source, nullptr);
        return;
    }
    // "none" adds nothing: no need to hand the source over.
    if (data.Xiaoguo1.buff1 != "none"sv) BuffControl->AddBuff(data.Xiaoguo1.buff1, source, nullptr);
    if (data.Xiaoguo1.buff2 != "none"sv) BuffControl->AddBuff(data.Xiaoguo1.buff2, source, nullptr);
}

// Repeats the remembered cast with its recorded position and damageEx. The role is held only
// weakly, so nothing happens once the caster is gone; a vanished target is passed on as null.
void PreSkill::OnCast() {
    auto role = _role.lock();
    if (!role || !_mode) return;
    CastDepth depth;
    if (!depth.Ok()) return;
    // The final true marks a repeat, which keeps OnSkillEx from storing a new PreSkill and from
    // firing OnJineng1 again.
    role->OnSkillEx(_skill, *_mode, _target.lock(), _pos, _damageEx, _isHeroPos, true);
}
