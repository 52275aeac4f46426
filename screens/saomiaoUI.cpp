/*
 * Turns a QR code into an opponent by two routes that run side by side and meet in UpdateUi. Awake
 * opens the camera and Init starts Scan, which decodes a frame copy at intervals and hands the
 * text to OnCodeRead. The gallery route runs from PickImage through OnImagePicked, LoadPicked and
 * ScanExEx to ScanEx. Both decode on a background job while their coroutine waits. Whichever finds
 * a hero first stops the camera, and Scan ends at its next CameraRunning check. UpdateUi keeps the
 * opponent in _battle, which Onfight needs before it starts the challenge.
 */
#include "screens/saomiaoUI.h"

#include <algorithm>

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SaveVersion.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/DeviceCamera.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/BackgroundJob.h"
#include "engine/platform/PictureFile.h"
#include "engine/ui/Image.h"
#include "screens/BattleCard.h"
#include "screens/UiFind.h"

ENGINE_REGISTER_COMPONENT(saomiaoUI);

// Walks all records without stopping at a match, so the last matching record with a result
// decides: a win followed by a loss for the same UUid gives kLost. A record with neither flag
// leaves the status as it stands.
std::string saomiaoUI::Status(const Battle& battle) {
    std::string status = kNotYet;
    if (battle.UUid.empty()) return status;
    for (const Fighter& f : FileMgr::Fighters) {
        if (f.UUid.empty() || f.UUid != battle.UUid) continue;
        if (f.win == 1)
            status = kBeaten;
        else if (f.lose == 1)
            status = kLost;
    }
    return status;
}

void saomiaoUI::Awake() {
    engine::GameObject* go = gameObject();
    // Hidden until UpdateUi has an opponent to show.
    ui::SetShown(go, "center/winner", false);
    ui::Wire(go, "center/winner/battle", [this] { Onfight(); });
    ui::Wire(go, "right up/close", [this] { Onclose(); });
    rawImage = ui::Find<engine::RawImage>(go, "center/RawImage");
    engine::Cameras& cameras = engine::Cameras::Device();
    const std::vector<engine::CameraDevice> devices = cameras.devices();
    engine::Log::Info("aaaaaaaaaaaaaa:" + std::to_string(devices.size()));
    // The first device is the fallback; the loop replaces it with the first one that does not face
    // the front. With front, back, back the second is opened, with a single front camera that one.
    const engine::CameraDevice* chosen = devices.empty() ? nullptr : &devices.front();
    for (const auto& d : devices)
        if (!d.isFrontFacing) {
            chosen = &d;
            break;
        }
    if (!chosen) return;
    camera_ = cameras.Open(*chosen, engine::Screen::width(), engine::Screen::height());
    if (!camera_) return;
    if (rawImage) {
        rawImage->texture = camera_->texture();
        rawImage->color = engine::Color::white();
    }
    camera_->Play();
}

void saomiaoUI::Update() {
    if (camera_ && camera_->isPlaying()) camera_->Update(engine::Time::deltaTime());
    FitCameraView();
}

void saomiaoUI::FitCameraView() {
    // Called each frame because the picture's size can change once the camera delivers frames.
    engine::RectTransform* rect = rawImage ? rawImage->gameObject()->rectTransform() : nullptr;
    if (!rect) return;
    // The template's size of the view is the box inside the scan frame; the
    // picture keeps its own proportions within it.
    if (!viewBox_) viewBox_ = rect->sizeDelta;
    const engine::Texture* picture = rawImage->texture.get();
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        rect->sizeDelta = *viewBox_;
        return;
    }
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    // The smaller ratio keeps both sides inside the box: a 1280 x 720 picture in a 400 x 300 box
    // gets min(0.3125, 0.4167) and is shown at 400 x 225.
    const float scale = std::min(viewBox_->x / w, viewBox_->y / h);
    rect->sizeDelta = {w * scale, h * scale};
}

void saomiaoUI::OnDestroy() { StopCamera(); }

// Keeps camera_ itself, so a second call, such as the one from OnDestroy, finds a valid object;
// CameraRunning reports the stop through isPlaying.
void saomiaoUI::StopCamera() {
    if (camera_) camera_->Stop();
}

bool saomiaoUI::CameraRunning() const { return camera_ && camera_->isPlaying(); }

// Relies on Awake having opened the camera. Without one Scan ends at its first check, and the
// gallery button is wired all the same.
void saomiaoUI::Init(int id) {
    _id = id;
    StartCoroutine(Scan([this](const std::string& text) { return OnCodeRead(text); }));
    ui::Wire(gameObject(), "center/create", [this] { PickImage(); });
}

engine::Routine saomiaoUI::Scan(std::function<bool(const std::string&)> callback) {
    float waited = 0;
    for (;;) {
        if (!CameraRunning()) co_return;
        co_await engine::WaitSeconds{0.2f};
        co_await engine::WaitEndOfFrame{};
        // Checked again after each wait, since the gallery route may have found a hero and stopped
        // the camera meanwhile.
        if (!CameraRunning()) co_return;
        if (camera_->width() <= kMinWidth) {
            // A camera that starts slowly is given a while before the scan stops.
            waited += 0.2f;
            // Each narrow frame adds 0.2, so about 50 rounds pass before live scanning gives up.
            // Only the scan ends; the gallery route stays open.
            if (waited >= kCameraStartSeconds) {
                engine::Log::Error("the camera sent no picture; live scanning stops");
                co_return;
            }
            continue;
        }
        // A copy of the frame goes to the reader: the camera may change its
        // texture while the code is read.
        auto text = std::make_shared<std::optional<std::string>>();
        co_await DecodeOffFrame(std::make_shared<const engine::Texture>(*camera_->texture()), text);
        if (!CameraRunning()) co_return;
        if (!*text || (*text)->empty()) continue;
        if (callback(**text)) co_return;
    }
}

// The return value steers Scan: false keeps it reading, true ends it.
bool saomiaoUI::OnCodeRead(const std::string& text) {
    std::optional<Battle> hero = FileMgr::LoadBattleRole(text);
    if (!hero) {
        Refuse(text);
        return false;
    }
    StopCamera();
    UpdateUi(*hero);
    return true;
}

void saomiaoUI::Refuse(const std::string& text) {
    // Only the latest refused text is remembered: A, A, B, A shows the message three times. The
    // gallery route does not pass here and reports each failure.
    if (text == lastRefused_) return;
    lastRefused_ = text;
    SceneMgr::MessageBox3Ui(kUnreadable);
}

void saomiaoUI::PickImage() {
    // The answer may arrive after the screen is gone; the handle then tests false and the path is
    // dropped.
    engine::Handle<saomiaoUI> self(this);
    const engine::GalleryPermission answer = engine::Gallery::Device().GetImageFromGallery(
        [self](const std::string& path) {
            if (self) self->OnImagePicked(path);
        },
        "image/png", "image/*");
    engine::Log::Info(std::string("Permission result: ") + engine::PermissionName(answer));
}

void saomiaoUI::OnImagePicked(const std::string& path) {
    engine::Log::Info("Image path: " + path);
    if (path.empty()) return;
    StartCoroutine(LoadPicked(path));
}

engine::Routine saomiaoUI::LoadPicked(std::string path) {
    struct Loaded {
        std::optional<engine::Texture> picture;
        std::string why;
    };
    // The path is captured by value for the worker. The job lives in the coroutine's frame, so the
    // reference in the wait below stays valid while it is suspended.
    engine::BackgroundJob<Loaded> job([path] {
        Loaded l;
        l.picture = engine::PictureFile::Load(path, &l.why);
        return l;
    });
    co_await engine::WaitUntil{[&job] { return job.Done(); }};
    Loaded loaded = job.Take();
    if (!loaded.picture) {
        engine::Log::Error("the picked picture cannot be read: " + loaded.why);
        SceneMgr::MessageBox3Ui(kUnreadable);
        co_return;
    }
    StartCoroutine(ScanExEx(std::make_shared<engine::Texture>(std::move(*loaded.picture))));
}

engine::Routine saomiaoUI::DecodeOffFrame(std::shared_ptr<const engine::Texture> texture,
                                          std::shared_ptr<std::optional<std::string>> out) {
    // The lambda shares ownership of the texture, so the pixels stay alive until the worker has
    // read them.
    engine::BackgroundJob<std::optional<std::string>> job([texture] { return Decode(*texture); });
    co_await engine::WaitUntil{[&job] { return job.Done(); }};
    *out = job.Take();
}

engine::Routine saomiaoUI::ScanExEx(std::shared_ptr<engine::Texture> texture) {
    co_await engine::WaitEndOfFrame{};
    StartCoroutine(ScanEx(std::move(texture)));
}

engine::Routine saomiaoUI::ScanEx(std::shared_ptr<engine::Texture> texture) {
    co_await engine::WaitSeconds{0.2f};
    co_await engine::WaitEndOfFrame{};
    std::optional<std::string> text;
    {
        auto read = std::make_shared<std::optional<std::string>>();
        co_await DecodeOffFrame(duplicateTexture(*texture), read);
        text = std::move(*read);
    }  // the copy goes here
    engine::Log::Info("picked picture: " + (text ? FileMgr::PayloadLogText(*text) : std::string("no code")));
    // No code and a code that is no hero both end as an empty hero and get the same message below.
    std::optional<Battle> hero = text ? FileMgr::LoadBattleRole(*text) : std::nullopt;
    // The picked picture goes on every path.
    texture.reset();
    if (!hero) {
        // The camera keeps scanning.
        SceneMgr::MessageBox3Ui(kUnreadable);
        co_return;
    }
    StopCamera();
    UpdateUi(*hero);
}

std::optional<std::string> saomiaoUI::Decode(const engine::Texture& t) {
    return engine::Qr::Decode(t.rgba.data(), t.rgba.size(), t.width, t.height);
}

std::shared_ptr<engine::Texture> saomiaoUI::duplicateTexture(const engine::Texture& source) {
    return std::make_shared<engine::Texture>(source);
}

void saomiaoUI::UpdateUi(const Battle& battle) {
    // Without a loaded profile the version this build writes is the measure. An equal or older
    // hero passes: with own 3, version 3 is shown and 4 refused.
    const int own = FileMgr::GameData ? FileMgr::GameData->version : SaveVersion::kCurrent;
    if (battle.version > own) {
        SceneMgr::MessageBox3Ui("当前游戏版本过低");
        return;
    }
    _battle = battle;
    engine::GameObject* go = gameObject();
    ui::SetText(go, "center/winner/battle/des", Status(battle));
    ui::SetShown(go, "center/winner", true);
    BattleCard::Fill(go->FindChild("center/winner/bg/touxiang"), battle);
}

void saomiaoUI::Onfight() {
    if (!_battle) return;
    // Copied out first, because the component that holds them goes with the object destroyed
    // below.
    const Battle battle = *_battle;
    const int id = _id;
    engine::Destroy(gameObject());
    SceneMgr::BattleScene(id, battle);
}

void saomiaoUI::Onclose() { engine::Destroy(gameObject()); }
