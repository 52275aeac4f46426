/*
 * UpdateUi fills the popup and remembers the icon that opened it, so that a click can reset that
 * icon as well as close the popup.
 */
#include "screens/MedicDesUI.h"

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/MedicUI.h"
#include "screens/UiFind.h"
#include "screens/WeaponDesUI.h"

std::string MedicDesUI::GetDes(const MedicProperty& data) {
    std::string s = "\n";
    for (const auto& [key, value] : data.Effect) s += WeaponDesUI::GetStr(key, value) + " ";
    return s;
}

void MedicDesUI::UpdateUi(const MedicProperty& data, MedicUI* ui) {
    _medicUi = ui;
    engine::GameObject* panel = gameObject()->FindChild("medic/medic des");
    if (!panel) return;
    ui::ShowPicture(panel, "Image", "Image/" + data.pic);
    ui::SetText(panel, "shuxing", GetDes(data));
    ui::SetText(panel, "name", data.des);
}

void MedicDesUI::OnPointerClick(engine::PointerEventData&) {
    // An icon still marked as touched would go on counting and ask for the popup again.
    if (MedicUI* opener = _medicUi.get()) opener->ResetTouch();
    SceneMgr::CloseDes();
}

ENGINE_REGISTER_COMPONENT(MedicDesUI);
