/*
 * Small helpers that look up a widget by its path below a root and change it. A missing target is
 * an ordinary result, reported as false or nullptr, and Wire logs it as well. ToggleChoice keeps
 * the single-choice rule for screens that hold a chosen widget.
 */
#include "screens/UiFind.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {

bool SetText(const engine::GameObject* root, std::string_view path, std::string text) {
    engine::Text* t = Find<engine::Text>(root, path);
    if (!t) return false;
    t->SetText(std::move(text));
    return true;
}

bool SetShown(const engine::GameObject* root, std::string_view path, bool shown) {
    engine::GameObject* o = root ? root->FindChild(path) : nullptr;
    if (!o) return false;
    o->SetActive(shown);
    return true;
}

// The button is returned so that a caller can keep it, as SkillDropUI does to move its close
// button. A null root is allowed and appears as "?" in the log.
engine::Button* Wire(const engine::GameObject* root, std::string_view path, std::function<void()> action) {
    engine::Button* b = Find<engine::Button>(root, path);
    if (!b) {
        engine::Log::Error("no button at " + (root ? root->Path() : std::string("?")) + "/" + std::string(path));
        return nullptr;
    }
    b->onClick.AddListener(std::move(action));
    return b;
}

bool ShowPicture(engine::Image* image, const std::string& resource) {
    // Checked before anything is changed, so a missing picture leaves the old sprite and colour in
    // place.
    if (!image || !engine::Resources::Exists(resource)) return false;
    image->sprite = resource;
    // The template's colour is the stand-in's; a picture shows in its own
    // colours (the alpha stays, so a faded image stays faded).
    image->color = {1, 1, 1, image->color.a};
    return true;
}

bool ShowPicture(const engine::GameObject* root, std::string_view path, const std::string& resource) {
    return ShowPicture(Find<engine::Image>(root, path), resource);
}

std::string NumberText(float value) {
    // Whole values print without decimals, 30.0 as "30", while 2.5 goes to FloatText. The finite
    // test and the bound keep the cast within what a long long can hold.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f) {
        std::string s;
        json::AppendInt(s, static_cast<long long>(value));
        return s;
    }
    return json::FloatText(value);
}

// Clicking the chosen face again clears the choice; another face takes the "Texiao" mark over from
// the old one. The old face is asked for through the handle, since it may be gone by then.
void ToggleChoice(engine::Handle<engine::GameObject>& chosen, engine::GameObject* face) {
    if (!face) return;
    if (chosen.get() == face) {
        SetShown(face, "Texiao", false);
        chosen.reset();
        return;
    }
    if (engine::GameObject* old = chosen.get()) SetShown(old, "Texiao", false);
    chosen = face;
    SetShown(face, "Texiao", true);
}

}  // namespace ui
