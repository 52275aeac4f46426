#pragma once
#include "combat/BaseBuff.h"

// Stun and silence: the start step also closes the channel the bearer runs.
class DaduanBuff : public BaseBuff {
public:
    using BaseBuff::BaseBuff;
    void Start() override;
};
