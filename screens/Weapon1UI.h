#pragma once
#include "core/state/EquipProperty.h"
#include "screens/LongPressWidget.h"

// The equipment icon (template "weapon"): icon, background and rarity glow;
// a long press opens the compare popup.
class Weapon1UI : public LongPressWidget {
public:
    bool isDrag = false;  // set by the drag code while this piece is dragged
    EquipProperty equipProperty;

    // Stores the piece; "mask/Image" shows its icon, "bg" its background,
    // and the glow "Texiao" takes the rarity colour and is hidden.
    void UpdateUi(const EquipProperty& equipData);

protected:
    void ShowDes() override;
    bool Dragging() const override { return isDrag; }
};
