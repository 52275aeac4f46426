#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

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
    const nlohmann::json* list = f.Raw("onClick");
    if (!list) return;
    if (!list->is_array()) {
        f.Problem("onClick", "is not a list of {\"target\", \"method\"}");
        return;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
            f.Problem("onClick", "has an entry without a method name");
            continue;
        }
        std::string path = entry.value("target", std::string());
        std::string method = entry["method"].get<std::string>();
        std::string type = entry.value("component", std::string());
        GameObject* target = f.Resolve(path, "onClick");
        if (!target) continue;
        Handle<GameObject> h(target);
        onClick.AddListener([h, method, type, path] {
            GameObject* t = h.get();
            if (!t) return;
            for (const auto& c : t->components()) {
                if (!c->IsAlive() || (!type.empty() && c->TypeName() != type)) continue;
                if (c->Invoke(method)) return;
            }
            Log::Error("button listener: no method " + method + " on " + t->name);
        });
    }
}

}  // namespace engine
