/*
 * Shows a stored hero as a QR code and saves that picture to the gallery. Awake finds the image,
 * Init encodes the hero, hands the texture to the image and wires the buttons, and the save button
 * starts a coroutine that writes the same texture. The screen destroys itself on closing, after a
 * save, and when encoding fails.
 */
#include "screens/erweimaUI.h"

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/platform/Gallery.h"
#include "engine/ui/Image.h"
#include "screens/BattleCard.h"
#include "screens/UiFind.h"

ENGINE_REGISTER_COMPONENT(erweimaUI);

std::string erweimaUI::FileName(std::int64_t ticks) { return "I" + std::to_string(ticks) + ".png"; }

void erweimaUI::Awake() { _image = ui::Find<engine::RawImage>(gameObject(), "center/RawImage"); }

void erweimaUI::Init(const Battle& battle) {
    const std::vector<engine::Rgba32> pixels = FileMgr::Encode(FileMgr::SaveBattleRole(battle), kSize, kSize);
    // No pixels means no code: the screen goes before any button is wired.
    if (pixels.empty()) {
        SceneMgr::MessageBox3Ui("二维码生成失败");
        engine::Destroy(gameObject());
        return;
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = kSize;
    // Each pixel is four bytes, so a full 512 by 512 code fills 1,048,576 bytes.
    texture->rgba.assign(reinterpret_cast<const unsigned char*>(pixels.data()),
                         reinterpret_cast<const unsigned char*>(pixels.data()) + pixels.size() * 4);
    texture->revision = 1;
    if (_image) {
        _image->texture = texture;
        _image->color = engine::Color::white();
    }
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/create", [this] { Save(); });
    ui::Wire(go, "right up/close", [this] { Onclose(); });
    UpdateUi(battle);
}

void erweimaUI::UpdateUi(const Battle& battle) {
    BattleCard::Fill(gameObject()->FindChild("center/winner/bg/touxiang"), battle);
}

void erweimaUI::Save() {
    // One save at a time: the screen closes once it has saved.
    if (saving_) return;
    // Set before the coroutine starts, so a second press during its wait does nothing; only a
    // failed save clears it.
    saving_ = true;
    StartCoroutine(TakeScreenshotAndSave());
}

engine::Routine erweimaUI::TakeScreenshotAndSave() {
    co_await engine::WaitEndOfFrame{};
    std::string error;
    // Denied is what the log shows when there is no texture and the gallery is not asked.
    engine::GalleryPermission answer = engine::GalleryPermission::Denied;
    if (!_image || !_image->texture)
        error = "no code to save";
    else
        answer = engine::Gallery::Device().SaveImageToGallery(*_image->texture, kAlbum,
                                                              FileName(engine::DateTime::NowTicks()), error);
    engine::Log::Info(std::string("Permission result: ") + engine::PermissionName(answer));
    if (!error.empty()) {
        // Nothing was saved: the player is told, and may try again.
        engine::Log::Error("the QR picture was not saved: " + error);
        SceneMgr::MessageBox3Ui("二维码保存失败");
        saving_ = false;
        co_return;
    }
    engine::Destroy(gameObject());
}

void erweimaUI::Onclose() { engine::Destroy(gameObject()); }
