/*
 * Keeps an on/off switch, its check mark and its group in step. Both setters end in Apply, which
 * may refuse a switch-off, stores the state, redraws, and then has the group turn the other
 * members off through SetIsOn, so Apply is entered again for those toggles. Membership is a list
 * of handles in the group, filled from Awake or SetGroup and cleared of this toggle in OnDestroy.
 */
#include "engine/ui/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);
ENGINE_REGISTER_COMPONENT(ToggleGroup);

void Toggle::Awake() {
    if (ToggleGroup* g = group.get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.get()) old->Unregister(this);
    group = g;
    if (g) {
        g->Register(this);
        // A toggle that is already on when it joins takes over, switching off whichever member was
        // on.
        if (isOn_) g->NotifyOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
// Silent for this toggle alone: turning it on still switches the others off with their
// notifications. Turning it off skips the last-one-on rule.
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    // The last toggle on in a group that needs one stays on.
    if (!on && g && !g->allowSwitchOff && notify) {
        bool another = false;
        for (auto& t : g->toggles)
            if (t.get() && t.get() != this && t->isOn()) another = true;
        if (!another) return;
    }
    isOn_ = on;
    ShowGraphic();
    // isOn_ is already set here, so the others find this toggle on and the last-one-on rule lets
    // them go off.
    if (on && g) g->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (GameObject* go = graphic.get())
        for (Graphic* gr : go->GetComponents<Graphic>()) gr->fadeAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Fields(FieldReader& f) {
    Selectable::Fields(f);
    f("isOn", isOn_);
    f("graphic", graphic);
    f("group", group);
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& h : toggles)
        if (h.get() == t) return;
    std::erase_if(toggles, [](const Handle<Toggle>& h) { return !h; });
    toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on) {
    // Iterates a copy because listeners run inside the loop and may register or unregister
    // toggles.
    auto copy = toggles;
    for (auto& h : copy)
        if (Toggle* t = h.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : toggles)
        if (h && h->isOn()) return true;
    return false;
}

void ToggleGroup::Fields(FieldReader& f) { f("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
