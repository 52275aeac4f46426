#pragma once
#include "combat/BaseBuff.h"

// The charge: each application adds one charge; a new charge takes over the
// count of the one it displaces.  The next weapon hit spends it.
class XuliBuff : public BaseBuff {
public:
    XuliBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card);
    void SetTimer(float time) override;
    float GetDamageEx() override { return DamageEx; }

    float DamageEx = 0;
};
