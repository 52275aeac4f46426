/*
 * Lists picture files as buttons and passes the pressed one's path to a callback. Init stores the
 * callback and builds the list, and both a press and the close button end in Finish, which closes
 * the picker and answers.
 */
#include "screens/ImagePickerUI.h"

#include <filesystem>

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

ENGINE_REGISTER_COMPONENT(ImagePickerUI);

namespace {
constexpr const char* kList = "center/Scroll View/Viewport/Content";
}

void ImagePickerUI::Awake() {
    ui::Wire(gameObject(), "center/close", [this] { Finish(""); });
}

void ImagePickerUI::Init(const std::vector<std::string>& paths, std::function<void(const std::string&)> picked) {
    picked_ = std::move(picked);
    engine::GameObject* go = gameObject();
    // The notice is shown only when there are no pictures to list.
    ui::SetShown(go, "center/tishi", paths.empty());
    engine::GameObject* list = go->FindChild(kList);
    if (!list) return;
    for (const std::string& path : paths) {
        engine::GameObject* item = SceneMgr::CreateUiToFather(list, "image picker item");
        if (!item) continue;
        // The label carries the file name alone: "a/b.png" reads "b.png".
        const std::string file = std::filesystem::path(path).filename().string();
        item->name = file;
        ui::SetText(item, "Text", file);
        // The path is captured by value, because the caller's list may be gone by the time of the
        // press.
        ui::Wire(item, "", [this, path] { Finish(path); });
    }
}

void ImagePickerUI::Finish(const std::string& path) {
    // Handed on once; the picker goes first, so the answer may open screens.
    auto picked = std::move(picked_);
    picked_ = nullptr;
    engine::Destroy(gameObject());
    if (picked) picked(path);
}
