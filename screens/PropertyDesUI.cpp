/*
 * Wires the button "center/close" to destroy the panel's own object; a panel without that object
 * or its Button component gets no listener.
 */
#include "screens/PropertyDesUI.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void PropertyDesUI::Awake() {
    engine::GameObject* close = gameObject()->FindChild("center/close");
    engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::GameObject* panel = gameObject();
    button->onClick.AddListener([panel] { engine::Destroy(panel); });
}

ENGINE_REGISTER_COMPONENT(PropertyDesUI);
