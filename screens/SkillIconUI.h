#pragma once
#include "core/config/SkillRecords.h"
#include "screens/LongPressWidget.h"

// The small skill icon (the hero's gift skills on the choice screen); a long
// press opens the card detail.  It cannot be dragged.
class SkillIconUI : public LongPressWidget {
public:
    SkillData cardData;

    // Stores the row and shows "Image/" + Pic1 in the child "Image".
    void UpdateUi(const SkillData& data);

protected:
    void ShowDes() override;
    bool ResetsTimerOnDown() const override { return false; }
};
