/*
 * Keeps its own copy of the potion's data, so a later long press does not depend on the caller's
 * object.
 */
#include "screens/MedicUI.h"

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "screens/UiFind.h"

void MedicUI::UpdateUi(const MedicProperty& medicData) {
    data = medicData;
    ui::ShowPicture(GetComponent<engine::Image>(), "Image/" + medicData.pic);
}

void MedicUI::ShowDes() { SceneMgr::MedicDesUi(data, true, this); }

ENGINE_REGISTER_COMPONENT(MedicUI);
