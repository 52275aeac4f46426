#pragma once
#include <string>

#include "core/state/MedicProperty.h"
#include "engine/Component.h"
#include "engine/Object.h"

class MedicUI;

// The potion detail popup (template "medic des"): picture, name and effects
// under "medic/medic des"; a click closes it.
class MedicDesUI : public engine::Component {
public:
    engine::Handle<MedicUI> _medicUi;  // the icon that opened it, may be empty

    void UpdateUi(const MedicProperty& data, MedicUI* ui);
    void OnPointerClick(engine::PointerEventData&) override;
    // "\n", then every effect (zero ones too) as a stat line and a blank.
    static std::string GetDes(const MedicProperty& data);
};
