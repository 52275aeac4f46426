#pragma once
#include "combat/BaseBuff.h"

// The duel: when either side's buff ends, the partner's pair goes too.
class JuedouBuff : public BaseBuff {
public:
    using BaseBuff::BaseBuff;
    void End() override;
};
