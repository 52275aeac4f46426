#pragma once
#include "combat/BaseBuff.h"

// The mirror image that lives only as long as its buff: the end kills the bearer.
class JingxiangBuff : public BaseBuff {
public:
    using BaseBuff::BaseBuff;
    void End() override;
};
