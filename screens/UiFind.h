#pragma once
// Small lookups the screens share: a component on a child path, texts,
// switches, button wiring, pictures by resource name and number texts.
#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace ui {

// The component T on the child at path below root (path "" is root itself);
// nullptr when either is missing.
template <class T>
T* Find(const engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::GameObject* o = root->FindChild(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Sets the text of the Text on root/path; false when there is none.
bool SetText(const engine::GameObject* root, std::string_view path, std::string text);
// Shows or hides root/path; false when it is missing.
bool SetShown(const engine::GameObject* root, std::string_view path, bool shown);
// Adds action to the Button on root/path; the button, or nullptr (logged) when there is none.
engine::Button* Wire(const engine::GameObject* root, std::string_view path, std::function<void()> action);

// Shows the picture resource (such as "Image/" + a row's picture name) on
// image.  A picture that is not there leaves the image as it was; false then.
// (The image then takes white as its colour: the picture shows as drawn.)
bool ShowPicture(engine::Image* image, const std::string& resource);
bool ShowPicture(const engine::GameObject* root, std::string_view path, const std::string& resource);

// A number as the screens write it: no decimal point on whole numbers,
// otherwise the shortest decimal form that reads back as the same float.
std::string NumberText(float value);

// A single choice shown by the "Texiao" glow: choosing the chosen face again
// clears the choice, choosing another moves the glow to it.
void ToggleChoice(engine::Handle<engine::GameObject>& chosen, engine::GameObject* face);

}  // namespace ui
