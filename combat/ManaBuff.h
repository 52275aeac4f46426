#pragma once
#include "combat/BaseBuff.h"

// Mana over time: every `Float "1"` seconds while active the bearer gains
// `Float "2"` mana.
class ManaBuff : public BaseBuff {
public:
    ManaBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card);
    bool Update_1f(float time) override;
    int QuietFrames(float time, int limit, QuietRun& run) override {
        return QuietPeriodic(time, _timer, _time, limit, run);
    }
    // One mana tick.
    void Update_buff();

    float _timer = 0;
    float _time = 0;
};
