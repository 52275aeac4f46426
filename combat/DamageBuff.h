#pragma once
#include "combat/BaseBuff.h"

// A buff that ticks every `Float "1"` seconds while it is active: burning,
// bleeding and the other damage-over-time words.  At most one tick per frame;
// the time gathered past the interval is dropped.
class DamageBuff : public BaseBuff {
public:
    float _timer = 0;
    float _time = 0;

    DamageBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
               std::shared_ptr<BaseSkill> card);
    bool Update_1f(float time) override;
    int QuietFrames(float time, int limit, QuietRun& run) override {
        return QuietPeriodic(time, _timer, _time, limit, run);
    }
    // One tick: the bearer takes the hit of the damage row `String "1"` from the source.
    void DropHp() override;
};

// Damage over time that also interrupts a channel and silences.
class DoomBuff : public DamageBuff {
public:
    using DamageBuff::DamageBuff;
    void Start() override;
};

// Stacking poison: every application adds `Float "2"` to the stack, and a new
// poison takes over the stack of the one it displaces.
class PosionBuff : public DamageBuff {
public:
    float DamageEx = 0;

    PosionBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
               std::shared_ptr<BaseSkill> card);
    void SetTimer(float time) override;
    void DropHp() override;
    float GetDamageEx() override { return DamageEx; }
};

// Sleep and cure: a tick resolves the row's hit (a cure row heals inside the
// resolution) and deals nothing afterwards.
class ShuimianBuff : public DamageBuff {
public:
    using DamageBuff::DamageBuff;
    void DropHp() override;
};

// The paired hold: when either side's buff ends, the partner's pair goes too.
class YaozhuBuff : public DamageBuff {
public:
    using DamageBuff::DamageBuff;
    void End() override;
};
