/*
 * Init looks the text up on each call, so no handle is kept; a missing child or component is
 * skipped.
 */
#include "screens/MessageBox3UI.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void MessageBox3UI::Init(const std::string& str) {
    engine::GameObject* t = gameObject()->FindChild("center/Text");
    if (engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr) text->SetText(str);
}

ENGINE_REGISTER_COMPONENT(MessageBox3UI);
