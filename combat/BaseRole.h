#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/BuffControl.h"
#include "combat/CombatRecords.h"
#include "combat/CombatViews.h"
#include "combat/Cost.h"
#include "combat/KeptValue.h"
#include "combat/Property.h"
#include "combat/RingControl.h"
#include "combat/RoleEquip.h"
#include "combat/RosterSets.h"
#include "combat/SkillControl.h"

#include "combat/StateControl.h"
#include "combat/StateData.h"

enum class Camp { hero = 0, enemy = 1 };

class BaseRole;
// A candidate set or a list of recipients, in the roster's walk order.
using RoleList = std::vector<std::shared_ptr<BaseRole>>;

// Everything that stands on the battlefield.  Combatants are shared for the
// length of a fight: buffs, cards and callers keep them alive after they leave
// the roster's sets, and the roster never frees one at its removal.
class BaseRole : public std::enable_shared_from_this<BaseRole> {
public:
    std::string buzhuo = "none";
    bool isCalled = false;
    int Pos = 0;
    ::Camp Camp = ::Camp::hero;
    int RoleIndex = 0;
    const RoleProperty* Config = nullptr;  // shared, not owned
    EquipList EquipProperties;             // shared, not owned
    Role::Property Property;
    ViewLink RoleUi;
    std::shared_ptr<IStateControl> StateControl;  // set by the roster
    float CurHp = 0, CurMp = 0, CurSheild = 0;
    bool IsDead = false;
    // Set as the death steps begin (IsDead follows when they end): a hit that
    // lands meanwhile finds the combatant dying and kills nothing again.
    bool IsDying = false;
    float DeadTime = 0;
    std::unique_ptr<::RoleEquip> RoleEquip;
    std::unique_ptr<::SkillControl> SkillControl;
    std::unique_ptr<::RingControl> RingControl;
    std::unique_ptr<::BuffControl> BuffControl;
    ::Cost Xiaohao;
    ViewPosition KeepPosition;
    std::vector<EffectHandle> specials;
    EffectHandle _sheildTexiao;

    // `data` must outlive the combatant (the roster keeps the fight's records).
    BaseRole(const RoleProperty& data, const EquipList& curEquips);
    virtual ~BaseRole();
    BaseRole(const BaseRole&) = delete;
    BaseRole& operator=(const BaseRole&) = delete;

    // Virtual operations, in table order.
    virtual void Action();
    virtual void Update_1f(float time);
    virtual void Update_1f2(float) {}
    virtual void SetCurSheild(float hp);
    virtual void SetCurHp(float hp);
    virtual void SetCurMp(float mp);
    virtual float GetCurHp() { return CurHp; }
    virtual float GetCurMp() { return CurMp; }
    // Kept between reads like the attributes (it is read every frame); it
    // is computed again when the stats, an open card or the field change.
    virtual float GetCurSpeed();
    float ComputeCurSpeed();
    virtual float GetCurAtt();
    virtual float GetCurArmor();
    virtual float GetCurMana_regeneration();
    virtual float GetCurPhysical_res();
    virtual float GetCurMagic_res();
    virtual float GetDamage_res();
    virtual float GetStrength();
    virtual float GetAgility();
    virtual float GetIntellect();
    virtual float GetLucky();
    virtual float GetHealth();
    virtual float GetMana();
    virtual void OnAttack() {}
    virtual void OnAttackEx(BaseRole* /*target*/) {}
    virtual RoleSet* GetEnemys();
    virtual RoleSet* GetFriends();
    virtual void OnDead(BaseRole* role, int lv, float damageEx);
    // Whether this is the player's hero (a Player), without a cast.
    virtual bool IsPlayer() const { return false; }

    // Lifecycle.
    void Shutdown();
    void ShutdownSheild();
    // Drops the parts that may hold other combatants (buffs hold their sources),
    // so that the fight's combatants can be freed after the roster's shutdown.
    void Release();

    float GetCurSheild() const { return CurSheild; }

    // The four attributes, the HP and MP maxima and regenerations, and the
    // current speed are kept between reads (they are read many times a frame
    // and change seldom).  The combat stats (attack, armour, dodge, the
    // resistances, crit, life steal) keep what they read besides the
    // attributes, which they still read through their getters.
    // Whatever changes what they read calls StatsChanged: the buffs, the
    // specials, the hand, the paid costs and the fight's attribute and
    // maximum-HP effects.  Debug builds recompute at every read and stop on a
    // kept value that differs.
    void StatsChanged() { ++statsRevision_; }
    // Counts the calls of StatsChanged: a value kept elsewhere that is made
    // only of what StatsChanged covers compares it.
    uint64_t StatsRevision() const { return statsRevision_; }
    // The combat stats as the getters give them, and as computed from scratch
    // (what the kept ones must equal).
    struct CombatStats {
        float att = 0, armor = 0, dodge = 0, physicalRes = 0, magicRes = 0, damageRes = 0, critRate = 0,
              critDamage = 0, lifeSteal = 0;
        bool operator==(const CombatStats&) const = default;
    };
    CombatStats ReadCombatStats();
    CombatStats ComputeCombatStats();
    // The attributes as computed from scratch (what the kept ones must equal).
    float ComputeStrength();
    float ComputeAgility();
    float ComputeIntellect();
    float ComputeLucky();
    float ComputeMaxHp();
    float ComputeMaxMp();
    float ComputeCurHealth_regeneration();
    float ComputeCurMana_regeneration();

    // Stats.
    float GetMaxHp() { return Pooled().maxHp; }
    float GetMaxMp() { return Pooled().maxMp; }
    float GetShield();
    float GetHealth_regeneration();
    float GetCurHealth_regeneration() { return Pooled().hpRegen; }
    float GetMana_regeneration();
    float GetSpeed();
    float GetAtt();
    float GetArmor();
    float GetDodge();
    float GetCurDodge();
    float GetPhysical_res();
    float GetMagic_res();
    float GetCrit_rate();
    float GetCrit_damage();
    float GetCrit_rate2();
    float GetCrit_damage2();
    float GetLife_steal();

    // Costs: Cost_Skill answers whether the cast is refused.
    bool Cost_Skill(const std::string& number);
    bool CanCost(const CostData& cost);
    void Cost(const CostData& cost);

    // Camps and sets.
    bool IsEnemy(const BaseRole* role) const;
    RoleList GetFriendsNotMe();
    RoleList GetTargetsMe();
    RoleList GetTargetsByType(const std::string& type);

    // Targeting.
    std::shared_ptr<BaseRole> GetAttTarget(const Target& config);
    std::shared_ptr<BaseRole> GetTargetByType(const RoleList& roles, const std::string& type);
    std::shared_ptr<BaseRole> GetTargetByTypeNotMe(const RoleList& rs, const std::string& type, const BaseRole* r);
    static std::optional<RoleList> GetTargetsNoTarget(const RoleList& rs, const BaseRole* target);
    bool CanUseTarget(const Target& config, const BaseRole* role);
    RoleList OnAttackingTargets(const Target& config, const SkillData& skillData, const std::shared_ptr<BaseRole>& target,
                                bool isHeroPos);
    // The same, into `out` (emptied first), keeping its room.
    void OnAttackingTargets(const Target& config, const SkillData& skillData, const std::shared_ptr<BaseRole>& target,
                            bool isHeroPos, RoleList& out);
    // The captured monster of this combatant's side ("none" when there is none).
    std::string GetBuzhuo() const;

    // Damage resolution (this combatant is the victim).
    float OnDamage(BaseRole* attacker, const std::string& damageKey, StateData* stateData, int n, float damagePer,
                   bool isAtt, float damageEx);
    float GetDamage(BaseRole* attacker, const ::Damage& d, int n, float damagePer, bool isAtt, StateData* stateData,
                    float damageEx);
    float GetDamageEx(BaseRole* attacker, float amount, const ::Damage& d, float damageEx);
    void Damage_Physical(BaseRole* attacker, StateData* stateData, float& damage, bool isAtt, const std::string& anim);
    void Damage_Magic(BaseRole* attacker, StateData* stateData, float& damage, bool isAtt, const std::string& anim);
    void Damage_Pure(BaseRole* attacker, StateData* stateData, float& damage, bool isAtt, const std::string& anim);
    void Damage_Cure(BaseRole* attacker, StateData* stateData, float& damage, bool isAtt, const std::string& anim);
    bool IsMiss(BaseRole* attacker);
    bool IsCrit(BaseRole* other);
    bool IsCrit2(BaseRole* other);
    float GetChufaGailv2(BaseRole* role, float gailv);
    bool Xixue(float damage);
    bool DealDamage(BaseRole* source, float damage, bool isCur, StateData* stateData);

    // Health, mana and death.
    void AddHp(float value);
    void AddHpOnTip(float value, BaseRole* role);
    bool AddHpNoTip(float value, BaseRole* role, bool isCur, StateData* stateData, float damage);
    void AddMp(float value);

    // Trigger hooks: each walks this combatant's hand and then every equipment
    // piece's skills for the cards whose event word matches, and passes them
    // through the trigger gate (`SkillControl::OnCast`).  `role` and `target`
    // are the two combatants the event hands over.
    void OnStart(BaseRole* role, BaseRole* target, float damageEx);
    void OnEnd(BaseRole* role, BaseRole* target, float damageEx);
    void OnRound1(BaseRole* role, BaseRole* target, float damageEx);
    void OnRound2(BaseRole* role, BaseRole* target, float damageEx);
    void OnCastAtting(BaseRole* role, BaseRole* target, float damageEx);
    void ByCastAtting(BaseRole* role, BaseRole* target, float damageEx);
    void ByCastAtt(BaseRole* role, BaseRole* target, float damageEx);
    void OnCastAtt(BaseRole* role, BaseRole* target, float damageEx);
    void OnCastDamaging(const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx);
    void OnCastHitting(const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx);
    void OnCastDamage(const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx);
    void OnCastHit(const std::string& damageType, BaseRole* role, BaseRole* target, float damageEx);
    void OnKill1(BaseRole* role, BaseRole* target, float damageEx);
    void OnKill2(BaseRole* role, BaseRole* target, float damageEx);
    void OnSkillDead(BaseRole* target, float damageEx);
    void OnRebirth(BaseRole* role, BaseRole* target, float damageEx);
    void OnHp1(BaseRole* role, BaseRole* target, float damageEx);
    void OnHp2(BaseRole* role, BaseRole* target, float damageEx);
    void OnJineng1(BaseRole* role, BaseRole* target, float damageEx);
    void OnJineng2(BaseRole* role, BaseRole* target, float damageEx);
    void OnJineng3(BaseRole* role, BaseRole* target, float damageEx);
    void OnJineng4(BaseRole* role, BaseRole* target, float damageEx);
    // Whether a card of the hand or of a worn piece carries one of the event
    // words: a walk for them cannot fire anything when none does.
    bool Carries(TriggerWords words) const;
    // The trigger chance on this combatant: (1 + 0.01 L) x gailv, L its luck,
    // less `role`'s luck when `role` is of the other camp.
    float GetChufaGailv(BaseRole* role, float gailv) {
        const float luck = role && role->Camp != Camp ? GetLucky() - role->GetLucky() : GetLucky();
        return (1 + 0.01f * luck) * gailv;
    }

    // One weapon attack with an attack mode (no mode: nothing); a target of
    // none takes the mode's default target.
    void OnAttackEx(const SkillData* mode, std::shared_ptr<BaseRole> target, float damageEx, bool isdouble);
    // The hits of a weapon attack.
    void OnAttacking_att(const std::shared_ptr<BaseSkill>& card, const SkillData& data,
                         std::shared_ptr<BaseRole> target, float damageEx, int timer, bool isdouble);
    // A skill's effect and its buffs, run on the target.
    void OnEffect(const std::shared_ptr<BaseSkill>& card, BaseRole* caster, const SkillData& data, int pos,
                  float damageEx, bool isHeroPos);
    void OnBuff(const std::shared_ptr<BaseRole>& source, const SkillData& data);

    // Turn, ticks and the AI.
    // Advances the action gauge; true when the combatant acted.
    bool Update_round(float time);
    // How many of the next frames of `time` (at most `limit`) this
    // combatant's frame step (Update_1f, then Update_round) only counts:
    // no card comes due, no buff acts or leaves, the gauge stays short of a
    // turn and the view draws none of it.  Hands what it counts to `run`.
    int QuietFrames(float time, int limit, QuietRun& run);
    // The 0.2-second tick: regeneration, shields, periodic specials.
    void Update_1();
    void UpdateShield();
    bool Update_texiao(float time);
    // Seconds after its death until the roster removes a combatant.
    static constexpr float kFade = 0.7f;
    // Gathers time after death; true once the roster removed the combatant.
    bool UpdateSiwang(float time);
    // Revives to shares of the maxima (the effect's amounts "1" and "2").
    void Recovery(const OrderedMap<std::string, float>& floats);
    void SetHealth(float v) {
        Property.Health += v;
        StatsChanged();
    }
    void SetMana(float v) {
        Property.Mana += v;
        StatsChanged();
    }
    // The AI's casts of one turn.
    void DealAi();
    // The weight of one AI class as the turn reads it (`cls` -1 for a key that
    // names no class 0..5).
    struct AiWeight {
        int cls = -1;
        float weight = 0;
    };
    // The hand of one AI turn by class: the cards of class c, in hand order,
    // are cards[from[c]] up to cards[from[c + 1]].
    struct AiHand {
        std::vector<std::shared_ptr<BaseSkill>>& cards;
        std::array<size_t, 7> from{};
    };
    // One weighted walk over the AI classes.
    void DealSkill(const std::vector<AiWeight>& weights, const AiHand& hand);
    // Seconds of gauge time since the last turn (drawn by the view).
    float RoundTime = 0;

    // A cast that passed its card's gate.
    void OnSkillEx(const std::shared_ptr<BaseSkill>& card, const SkillData& mode, std::shared_ptr<BaseRole> target,
                   int pos, float damageEx, bool isHeroPos, bool isDouble);
    // The hits of a cast (also a channel's pulse and a triggered cast).
    void OnAttacking_skill(const std::shared_ptr<BaseSkill>& card, const SkillData& data,
                           std::shared_ptr<BaseRole> target, int pos, float damageEx, int timer, bool isHeroPos);

    std::shared_ptr<IRoleView> View() const { return RoleUi.lock(); }
    // The view for a call that cannot drop it (see ViewLink::Peek).
    IRoleView* PeekView() const { return RoleUi.Peek(); }
    // The two special lists.
    ::SpecialControl& CardSpecials() const { return *SkillControl->SpecialControl; }
    ::SpecialControl& EquipSpecials() const { return *RoleEquip->SpecialControl; }

    // D(x) = x / (x + 1) on max(x, 0).
    static float D(float x);

protected:
    // Starts a death: false when one has begun already.
    bool BeginDeath() {
        if (IsDead || IsDying) return false;
        IsDying = true;
        return true;
    }
    // Kill triggers, "dead" cards, the death blast, then IsDead.
    void DeathSteps(BaseRole* role, float damageEx);

private:
    struct Attributes {
        float strength = 0, agility = 0, intellect = 0, lucky = 0;
    };
    const Attributes& KeptAttributes();
    const Attributes& Attrs() {
        const Attributes* a = kept_.Fresh(statsRevision_);
        return a ? *a : KeptAttributes();
    }

    uint64_t statsRevision_ = 1;
    KeptValue<Attributes, uint64_t> kept_;

    // The HP and MP maxima and regenerations, kept like the attributes.
    struct Pools {
        float maxHp = 0, maxMp = 0, hpRegen = 0, mpRegen = 0;
    };
    const Pools& KeptPools();
    // The kept figures without a call while they are valid.
    const Pools& Pooled() {
        const Pools* p = keptPools_.Fresh(statsRevision_);
        return p ? *p : KeptPools();
    }
    KeptValue<Pools, uint64_t> keptPools_;

    // What the current speed reads besides the stats: which cards are open
    // (the bearer's and the auras'), the combatants on the field (monster
    // kinds) and the bearer's living allies.
    struct SpeedKey {
        uint64_t stats = 0, open = 0, roles = 0, friends = 0;
        bool operator==(const SpeedKey&) const = default;
    };
    SpeedKey CurrentSpeedKey();
    KeptValue<float, SpeedKey> keptSpeed_;

    // What a combat stat reads besides the attributes: the buffs', the
    // specials' (open cards only for some) and the worn pieces' parts, kept
    // under the stats revision and the revision of all open flags.
    enum StatPart { kAttParts, kArmorParts, kDodgeParts, kPhysicalResParts, kMagicResParts, kDamageResParts,
                    kCritRateParts, kCritDamageParts, kLifeStealParts, kStatParts };
    using Parts = std::array<float, 11>;
    struct StatKey {
        uint64_t stats = 0, open = 0;
        bool operator==(const StatKey&) const = default;
    };
    template <class Compute>
    const Parts& KeptParts(StatPart part, Compute&& compute);
    KeptValue<Parts, StatKey> keptParts_[kStatParts];
    Parts freshParts_{};
    bool fresh_ = false;  // while set, the combat stats are computed from scratch
};
