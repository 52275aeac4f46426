#pragma once
#include "combat/BaseBuff.h"

// The magic-immune form: making one clears the bearer's whole store first.
class MomianBuff : public BaseBuff {
public:
    MomianBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card);
};
