/*
 * Relays pointer events from a backpack slot to the widgets lying in it. Enter and exit also set
 * and clear the screen's curTarget, which Backpack1UI reads to learn where an item was dropped.
 * Widgets are looked up afresh on each event, because the screen destroys and recreates them
 * whenever it redraws.
 */
#include "screens/BackDragUI.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "screens/Backpack1UI.h"
#include "screens/DragUI.h"
#include "screens/LongPressWidget.h"

using engine::GameObject;

namespace {
constexpr const char* kDrop = "drop";

// The live widgets in the slot, in order (copied: a handler may rebuild the slot).
std::vector<GameObject*> Widgets(GameObject* slot) {
    // A null slot gives an empty list, so callers pass target.get() unchecked.
    std::vector<GameObject*> out;
    if (!slot) return out;
    for (GameObject* c : slot->Children())
        if (c->IsAlive()) out.push_back(c);
    return out;
}
}  // namespace

void BackDragUI::Fields(engine::FieldReader& f) { f("target", target); }

void BackDragUI::ShowDropGlow(bool shown) {
    GameObject* t = target.get();
    // Only the discard zone glows, and its glow object is searched for under the zone's parent.
    if (!t || t->name != kDrop || !t->parent()) return;
    if (GameObject* glow = t->parent()->FindChild("texiao")) glow->SetActive(shown);
}

void BackDragUI::OnPointerEnter(engine::PointerEventData&) {
    if (Backpack1UI* screen = Backpack1UI::_instance.get()) screen->curTarget = target;
    ShowDropGlow(true);
    for (GameObject* w : Widgets(target.get()))
        if (DragUI* d = w->GetComponent<DragUI>()) d->ShowOutline(true);
}

void BackDragUI::OnPointerExit(engine::PointerEventData&) {
    // Clears the slot without checking which one is current, so leaving one slot has to be
    // reported before entering the next. With it cleared, Pack2Cur ignores a drop.
    if (Backpack1UI* screen = Backpack1UI::_instance.get()) screen->curTarget.reset();
    ShowDropGlow(false);
    for (GameObject* w : Widgets(target.get()))
        if (DragUI* d = w->GetComponent<DragUI>()) d->ShowOutline(false);
}

void BackDragUI::OnPointerDown(engine::PointerEventData& data) {
    // Presses go to LongPressWidget and drags to DragUI; a widget lacking the component is passed
    // over.
    for (GameObject* w : Widgets(target.get()))
        if (LongPressWidget* l = w->GetComponent<LongPressWidget>()) l->OnPointerDown(data);
}

void BackDragUI::OnPointerUp(engine::PointerEventData& data) {
    for (GameObject* w : Widgets(target.get()))
        if (LongPressWidget* l = w->GetComponent<LongPressWidget>()) l->OnPointerUp(data);
}

void BackDragUI::OnBeginDrag(engine::PointerEventData& data) {
    for (GameObject* w : Widgets(target.get()))
        if (DragUI* d = w->GetComponent<DragUI>()) d->BackOnBeginDrag(data);
}

void BackDragUI::OnDrag(engine::PointerEventData& data) {
    for (GameObject* w : Widgets(target.get()))
        if (DragUI* d = w->GetComponent<DragUI>()) d->BackOnDrag(data);
}

void BackDragUI::OnEndDrag(engine::PointerEventData& data) {
    for (GameObject* w : Widgets(target.get()))
        if (DragUI* d = w->GetComponent<DragUI>()) d->BackOnEndDrag(data);
}

ENGINE_REGISTER_COMPONENT(BackDragUI);
