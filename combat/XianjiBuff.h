#pragma once
#include "combat/BaseBuff.h"

// The sacrifice gift: fixed at creation from the sacrificed source's HP,
// attack and armour (`Float "1"`, `"2"`, `"3"`).
class XianjiBuff : public BaseBuff {
public:
    XianjiBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card);
    float GetValue2() override { return _att; }
    float GetValue3() override { return _arm; }

    float _att = 0;
    float _arm = 0;
};
