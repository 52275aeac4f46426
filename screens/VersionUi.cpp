/*
 * Puts the game version into a label at start, using the Text on its own object when the field is
 * unset.
 */
#include "screens/VersionUi.h"

#include "core/startup/GameVersion.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/ui/Text.h"

void VersionUi::Fields(engine::FieldReader& f) { f("text", text); }

void VersionUi::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (text) text->SetText(std::string("版本号：") + core::GameVersionText());
}

ENGINE_REGISTER_COMPONENT(VersionUi);
