#pragma once
#include "combat/BaseBuff.h"

// The void form: the bearer's picture turns translucent while it lasts.
class XuwuBuff : public BaseBuff {
public:
    using BaseBuff::BaseBuff;
    void Start() override;
    void End() override;
};
