/*
 * Lists picture files as buttons and hands the chosen path to a callback. Init stores the callback
 * and builds one item per path, each with a thumbnail when the file can be read. Item presses and
 * the close button both end in Finish, which destroys the picker and then calls back.
 */
#include "screens/ImagePickerUI.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/platform/PictureFile.h"
#include "engine/ui/Image.h"
#include "screens/UiFind.h"

ENGINE_REGISTER_COMPONENT(ImagePickerUI);

namespace {
constexpr const char* kList = "center/Scroll View/Viewport/Content";

// The picture as a thumbnail in the item's "thumb", in its own proportions
// within the template's box; an unreadable file leaves the box empty.
void ShowThumbnail(engine::GameObject* item, const std::string& path) {
    engine::GameObject* thumb = item->FindChild("thumb");
    engine::RawImage* view = thumb ? thumb->GetComponent<engine::RawImage>() : nullptr;
    engine::RectTransform* rect = thumb ? thumb->rectTransform() : nullptr;
    if (!view || !rect) return;
    std::string why;
    std::optional<engine::Texture> picture = engine::PictureFile::Load(path, &why);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        engine::Log::Info("no thumbnail for " + path + ": " + why);
        thumb->SetActive(false);
        return;
    }
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    // The smaller ratio keeps the whole picture inside the box: a 400 by 100 picture in a 200 by
    // 100 box gets min(0.5, 1) = 0.5 and becomes 200 by 50. Pictures smaller than the box are
    // enlarged by the same rule.
    const float scale = std::min(rect->sizeDelta.x / w, rect->sizeDelta.y / h);
    rect->sizeDelta = {w * scale, h * scale};
    view->texture = std::make_shared<engine::Texture>(std::move(*picture));
}
}  // namespace

void ImagePickerUI::Awake() {
    ui::Wire(gameObject(), "center/close", [this] { Finish(""); });
}

void ImagePickerUI::Init(const std::vector<std::string>& paths, std::function<void(const std::string&)> picked) {
    picked_ = std::move(picked);
    engine::GameObject* go = gameObject();
    // "center/tishi" is shown only when there are no pictures to list.
    ui::SetShown(go, "center/tishi", paths.empty());
    engine::GameObject* list = go->FindChild(kList);
    if (!list) return;
    for (const std::string& path : paths) {
        engine::GameObject* item = SceneMgr::CreateUiToFather(list, "image picker item");
        if (!item) continue;
        const std::string file = std::filesystem::path(path).filename().string();
        item->name = file;
        ui::SetText(item, "Text", file);
        ShowThumbnail(item, path);
        // The path is captured by value because the loop variable refers into the caller's list,
        // which need not outlive Init.
        ui::Wire(item, "", [this, path] { Finish(path); });
    }
}

void ImagePickerUI::Finish(const std::string& path) {
    // Handed on once; the picker goes first, so the answer may open screens.
    auto picked = std::move(picked_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; a second
    // call to Finish then finds no callback.
    picked_ = nullptr;
    engine::Destroy(gameObject());
    if (picked) picked(path);
}
