#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/state/Battle.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/platform/DeviceCamera.h"
#include "engine/platform/Qr.h"

namespace engine {
class RawImage;
struct Texture;
}  // namespace engine

// The scanning screen (template "saomiao"): reads another player's hero from
// a QR code, live from the camera or from a picture of the gallery, shows it
// with the outcome of earlier challenges against it, and starts the
// challenge of the own stored hero _id against it.
class saomiaoUI : public engine::Component {
public:
    // Status texts of the fight button.
    static constexpr const char* kNotYet = "未挑战";
    static constexpr const char* kBeaten = "已挑战,已获胜";
    static constexpr const char* kLost = "已挑战,未获胜";
    // The refusal of a text that is no stored hero of this game.
    static constexpr const char* kUnreadable = "二维码解析失败,请使用游戏内保存的二维码";
    // A camera whose frames are still this narrow has not started yet.
    static constexpr int kMinWidth = 100;
    // How long a slow camera is waited for (seconds of frame time).
    static constexpr float kCameraStartSeconds = 10.0f;

    engine::Handle<engine::RawImage> rawImage;
    std::optional<Battle> _battle;
    int _id = -1;

    // The status an opponent shows, from the challenge records.
    static std::string Status(const Battle& battle);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Init(int id);
    engine::Routine Scan(std::function<bool(const std::string&)> callback);
    // The read handler of the camera: true when the text was a hero.
    bool OnCodeRead(const std::string& text);
    void PickImage();
    // Reads the picked picture off the frame, then scans it.
    void OnImagePicked(const std::string& path);
    engine::Routine LoadPicked(std::string path);
    engine::Routine ScanExEx(std::shared_ptr<engine::Texture> texture);
    engine::Routine ScanEx(std::shared_ptr<engine::Texture> texture);
    static std::optional<std::string> Decode(const engine::Texture& texture);
    // Decode on a thread of its own; the routine waits without stalling a frame.
    static engine::Routine DecodeOffFrame(std::shared_ptr<const engine::Texture> texture,
                                          std::shared_ptr<std::optional<std::string>> out);
    static std::shared_ptr<engine::Texture> duplicateTexture(const engine::Texture& source);
    // Shows an opponent; a hero of a newer game is refused.
    void UpdateUi(const Battle& battle);
    void Onfight();
    void Onclose();

    bool CameraRunning() const;

private:
    void StopCamera();
    // Refuses a text once per text, so a foreign code held before the camera is told once.
    void Refuse(const std::string& text);
    std::unique_ptr<engine::CameraTexture> camera_;
    // The camera view's box inside the scan frame (the template's size).
    std::optional<engine::Vector2> viewBox_;
    void FitCameraView();
    std::string lastRefused_;
};
