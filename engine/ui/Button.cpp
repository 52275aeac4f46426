/*
 * Turns a click, whether from the pointer or from code, into calls of named methods on other
 * objects. Reading the fields resolves each listener's target at once and stores a handle with the
 * method name in onClick. The method itself is looked up only when the click runs, so a wrong
 * method name shows up as a logged error then, not while loading.
 */
#include "engine/ui/Button.h"


#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Press() {
    if (!IsAlive() || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Fields(FieldReader& f) {
    Selectable::Fields(f);
    const auto list = f.Raw("onClick");
    if (!list) return;
    if (!list->IsArray()) {
        f.Problem("onClick", "is not a list of {\"target\", \"method\"}");
        return;
    }
    // A text member, or "" when it is missing or not a text.
    auto text = [](json::Node entry, const char* key) {
        auto v = entry.find(key);
        const std::string* s = v ? v->GetString() : nullptr;
        return s ? *s : std::string();
    };
    for (std::size_t i = 0; i < list->size(); ++i) {
        json::Node entry = list->at(i);
        auto methodNode = entry.IsObject() ? entry.find("method") : std::nullopt;
        if (!methodNode || !methodNode->GetString()) {
            // A bad entry is reported and skipped; the entries after it are still added.
            f.Problem("onClick", "has an entry without a method name");
            continue;
        }
        std::string path = text(entry, "target");
        std::string method = *methodNode->GetString();
        std::string type = text(entry, "component");
        GameObject* target = f.Resolve(path, "onClick");
        if (!target) continue;
        Handle<GameObject> h(target);
        // Captured by value, because the listener outlives this loop and its locals.
        onClick.AddListener([h, method, type, path] {
            GameObject* t = h.get();
            if (!t) return;
            for (const auto& c : t->components()) {
                // An empty component name lets every live component try; the first that accepts
                // the method ends the search.
                if (!c->IsAlive() || (!type.empty() && c->TypeName() != type)) continue;
                if (c->Invoke(method)) return;
            }
            Log::Error("button listener: no method " + method + " on " + t->name);
        });
    }
}

}  // namespace engine
