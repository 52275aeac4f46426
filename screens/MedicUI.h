#pragma once
#include "core/state/MedicProperty.h"
#include "screens/LongPressWidget.h"

// The potion icon (on the templates of the screens that list potions); its
// own image shows the potion; a long press opens the potion detail.
class MedicUI : public LongPressWidget {
public:
    bool isDrag = false;  // no screen drags potions; kept for the rule's sake
    MedicProperty data;

    void UpdateUi(const MedicProperty& medicData);

protected:
    void ShowDes() override;
    bool Dragging() const override { return isDrag; }
};
