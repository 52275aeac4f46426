/*
 * Passes a clicked widget to the screens that have registered for clicks. Listen fills one slot
 * per Chooser kind, and Route walks the slots in enum order, so a widget may reach several
 * screens.
 */
#include "screens/SelectUI.h"

#include <array>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace {
struct Entry {
    engine::Handle<engine::Component> screen;
    SelectUI::ChooseFn choose;
};
std::array<Entry, size_t(SelectUI::Chooser::Count)>& Registry() {
    // Built on first use, so a call to Listen does not depend on the order in which globals are
    // initialised.
    static std::array<Entry, size_t(SelectUI::Chooser::Count)> r;
    return r;
}
}  // namespace

void SelectUI::Listen(Chooser kind, engine::Component* screen, ChooseFn choose) {
    Registry()[size_t(kind)] = Entry{screen, std::move(choose)};
}

void SelectUI::Route(engine::GameObject* obj) {
    for (Entry& e : Registry()) {
        // A slot is skipped if it was never filled or its screen has been destroyed.
        if (!e.screen || !e.choose) continue;
        ChooseFn choose = e.choose;  // a chooser may close itself and re-register others
        choose(obj);
    }
}

void SelectUI::Awake() {
    if (engine::GameObject* glow = gameObject()->FindChild("Texiao")) glow->SetActive(false);
}

void SelectUI::OnPointerClick(engine::PointerEventData&) { Route(gameObject()); }

ENGINE_REGISTER_COMPONENT(SelectUI);
