#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BuffControl.h"
#include "combat/CombatRecords.h"
#include "combat/CombatViews.h"
#include "combat/Cost.h"
#include "combat/Property.h"
#include "combat/RingControl.h"
#include "combat/RoleEquip.h"
#include "combat/RosterSets.h"
#include "combat/SkillControl.h"

struct StateData;

enum class Camp { hero = 0, enemy = 1 };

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
    std::weak_ptr<IRoleView> RoleUi;
    float CurHp = 0, CurMp = 0, CurSheild = 0;
    bool IsDead = false;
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
    virtual void Action() {}
    virtual void Update_1f(float time);
    virtual void Update_1f2(float) {}
    virtual void SetCurSheild(float hp);
    virtual void SetCurHp(float hp);
    virtual void SetCurMp(float mp);
    virtual float GetCurHp() { return CurHp; }
    virtual float GetCurMp() { return CurMp; }
    virtual float GetCurSpeed();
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
    virtual void OnDead(BaseRole* /*role*/, int /*lv*/, float /*damageEx*/) {}

    // Lifecycle.
    void Shutdown();
    void ShutdownSheild();
    // Drops the parts that may hold other combatants (buffs hold their sources),
    // so that the fight's combatants can be freed after the roster's shutdown.
    void Release();

    float GetCurSheild() const { return CurSheild; }

    // Stats (recomputed at every call; nothing is cached).
    float GetMaxHp();
    float GetMaxMp();
    float GetShield();
    float GetHealth_regeneration();
    float GetCurHealth_regeneration();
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
    std::vector<std::shared_ptr<BaseRole>> GetFriendsNotMe();

    // One hit resolved on this combatant.  Damage resolution comes with the hit
    // rules; until then every hit resolves to 0.
    float OnDamage(BaseRole* /*attacker*/, const std::string& /*damageKey*/, StateData* /*stateData*/, int /*n*/,
                   float /*damagePer*/, bool /*isAtt*/, float /*damageEx*/) {
        return 0.0f;
    }

    std::shared_ptr<IRoleView> View() const { return RoleUi.lock(); }
    // The two special lists.
    ::SpecialControl& CardSpecials() const { return *SkillControl->SpecialControl; }
    ::SpecialControl& EquipSpecials() const { return *RoleEquip->SpecialControl; }

    // D(x) = x / (x + 1) on max(x, 0).
    static float D(float x);
};
