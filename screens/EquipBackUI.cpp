/*
 * Keeps curEquipBack on the backpack screen set to this object while the pointer is over it and
 * empties it on exit.
 */
#include "screens/EquipBackUI.h"

#include "engine/ComponentRegistry.h"
#include "screens/Backpack1UI.h"

void EquipBackUI::OnPointerEnter(engine::PointerEventData&) {
    if (Backpack1UI* screen = Backpack1UI::_instance.get()) screen->curEquipBack = gameObject();
}

void EquipBackUI::OnPointerExit(engine::PointerEventData&) {
    if (Backpack1UI* screen = Backpack1UI::_instance.get()) screen->curEquipBack.reset();
}

ENGINE_REGISTER_COMPONENT(EquipBackUI);
