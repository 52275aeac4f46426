#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "combat/CombatRecords.h"
#include "combat/CombatViews.h"
#include "combat/KeptValue.h"

class BaseRole;
class SkillControl;
class BaseEquip;

// Whether a card is open.  It reads and writes like a bool; every change
// counts one step of a revision shared by all cards, which the kept speeds
// compare (an open card's specials, the bearer's own or an aura's, move
// speed).
class OpenFlag {
public:
    OpenFlag(bool open = true) : open_(open) {}
    OpenFlag(const OpenFlag&) = default;
    OpenFlag& operator=(const OpenFlag& other) { return *this = static_cast<bool>(other); }
    OpenFlag& operator=(bool open) {
        if (open != open_) {
            open_ = open;
            ++revision_;
        }
        return *this;
    }
    operator bool() const { return open_; }
    static uint64_t Revision() { return revision_; }

private:
    bool open_;
    static inline uint64_t revision_ = 0;
};

// A card (a skill the combatant holds): its cooldown clock, whether it is open,
// and the gate that manual and AI casts pass through.
class BaseSkill : public std::enable_shared_from_this<BaseSkill> {
public:
    int Index = 0;
    int CardIndex = -1;
    ::SkillControl* SkillControl = nullptr;
    const ::SkillData* SkillData = nullptr;
    const ::QualityData* QualityData = nullptr;
    const ::SpecialData* SpecialData = nullptr;
    std::weak_ptr<BaseRole> CurTarget;
    OpenFlag IsOpen = true;
    bool _canCast = false;
    float IntervalTime = 0;
    float _timer = 0;
    float _intervalTimer = 0;
    EffectHandle texiaoui_interval;
    EffectHandle texiaoui_start;
    // The card's widget in the fight screen's hand; empty while it has none.
    std::shared_ptr<ICardWidget> CardUi;

    BaseSkill(::SkillControl* control, const ::SkillData* data);
    virtual ~BaseSkill() = default;

    static std::shared_ptr<BaseSkill> Create(::SkillControl* control, const ::SkillData* data);

    // Virtual operations, in slot order.
    virtual void UpdateContinueTimer(float dt);
    virtual void Update_1f(float dt);
    virtual bool OnSkill(BaseRole* role, int pos, bool isHeroPos);
    virtual void DealContinued() {}

    void Shutdown();
    // The frame's cooldown step; a plain card's whole frame step.
    void StepCooldown(float dt);
    // The frame step of the hand and of the worn pieces: the plain step
    // without the virtual call.
    void Step(float dt) {
        if (plainSteps_)
            StepCooldown(dt);
        else
            Update_1f(dt);
    }
    float GetMaxTimer() const;
    void SetTimer();
    void ResetTimer();
    void SetTimer2(float v);
    float GetCurTimer() const { return _timer; }
    bool GetCanCast() const { return _canCast; }
    void SetCanCast(bool v) { _canCast = v; }
    void SetCanCast2() { _canCast = _timer <= 0; }

    BaseRole* Caster() const;

protected:
    // The refusal toast of the cast gate: for the player's hero only, unless
    // `always`.
    void Refuse(const char* text, bool always = false) const;
    // Spawns the effect of an animation cue on the caster (none when the cue or
    // its particle row is missing).
    EffectHandle SpawnOnCaster(const std::string& cue) const;
    // Set for the kinds whose continue step is the plain one with no pulse
    // (plain and weapon cards): the frame step then skips its two calls.
    bool plainSteps_ = false;

private:
    // The quality record used when the table has none (all bonuses 0).
    static const ::QualityData& ZeroQuality();
    // The cooldown from scratch.
    float ComputeMaxTimer() const;
    // The cooldown is read every frame by a card without one; it is made of
    // the row and the caster's specials (list and seal), so it is kept until
    // the caster's StatsChanged.
    mutable KeptValue<float, uint64_t> maxTimer_;
};

// A channelled card: a cast opens a channel that pulses at the card's target
// every `Time_interval` seconds, `Cishu` times, the first `Time_first` seconds
// after the cast.
class LeaderSkill : public BaseSkill {
public:
    int _count = 0;
    float _cur = 0, _max = 0;

    LeaderSkill(::SkillControl* control, const ::SkillData* data);
    void Update_1f(float dt) override;
    bool OnSkill(BaseRole* role, int pos, bool isHeroPos) override;
    void DealContinued() override;
    void CloseSkill();
};

// A switchable card: a cast switches it on or off; while on it pays `Cost1`
// every `Cost_interval` seconds and closes when it cannot.
class ChangeSkill : public BaseSkill {
public:
    ChangeSkill(::SkillControl* control, const ::SkillData* data);
    bool OnSkill(BaseRole* role, int pos, bool isHeroPos) override;
    void DealContinued() override;
    void Open();
    void Close();
};

// A skill granted by a piece of equipment.
class WeaponSkill : public BaseSkill {
public:
    ::BaseEquip* BaseEquip = nullptr;
    WeaponSkill(::SkillControl* control, const ::SkillData* data, ::BaseEquip* equip)
        : BaseSkill(control, data), BaseEquip(equip) {
        plainSteps_ = true;
    }
};
