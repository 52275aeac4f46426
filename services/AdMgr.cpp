/*
 * Runs rewarded videos through one live instance and pays their rewards. ShowAd pays at once while
 * isPlay is set, shows a loaded video, or opens a wait box and loads one. Provider callbacks only
 * change atomics in Signals; Update picks these up on the main loop and calls OnAdLoaded or
 * AdSuccess. AdSuccess then uses curType to find the handler set through SetRewardHandler.
 */
#include "services/AdMgr.h"

#include <map>

#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/platform/Ads.h"
#include "services/OverlayVideo.h"

ENGINE_REGISTER_COMPONENT(AdMgr);

namespace {

struct RewardHandler {
    engine::Handle<engine::Component> owner;
    std::function<void()> run;
};

// Built on first use and shared by the whole program, so handlers can be registered before any
// AdMgr exists.
std::map<AdScene, RewardHandler>& Handlers() {
    static std::map<AdScene, RewardHandler> handlers;
    return handlers;
}

void Toast(const std::string& text) {
    if (AdMgr::Hub().toast) AdMgr::Hub().toast(text);
    else engine::Log::Info("toast: " + text);
}

}  // namespace

const char* AdSceneName(AdScene scene) {
    switch (scene) {
        case AdScene::None: return "None";
        case AdScene::Login: return "Login";
        case AdScene::Main: return "Main";
        case AdScene::End: return "End";
        case AdScene::Choose: return "Choose";
        case AdScene::Boss: return "Boss";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "None";
}

AdMgr::Notices& AdMgr::Hub() {
    static Notices notices;
    return notices;
}

AdMgr* AdMgr::GetMe() { return _instance.get(); }

void AdMgr::Awake() {
    if (_instance) return;  // one gate: a second copy stays inert
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The desktop has no ad network: the in-game stand-in plays the videos.
    if (!engine::RewardedVideo::Installed()) engine::RewardedVideo::Install(std::make_unique<OverlayVideo>());
}

void AdMgr::OnDestroy() {
    // An inert second copy must not clear the live instance.
    if (_instance.get() == this) _instance.reset();
    CloseWaitBox();
}

void AdMgr::PreLoad() {
    engine::RewardedVideo& provider = engine::RewardedVideo::Device();
    if (!provider.IsLoaded()) provider.Load(nullptr);
}

void AdMgr::ShowAd(AdScene type) {
    if (_instance.get() != this) return;
    // Within the grace period the reward is paid without a video. Succeed is not called, so a free
    // request does not lengthen the period.
    if (sig_->isPlay) {
        Toast(kFreeText);
        sig_->curType = type;
        AdSuccess();
        return;
    }
    if (waitingLoad_) return;  // the wait box of the last request is still open
    sig_->curType = type;
    engine::RewardedVideo& provider = engine::RewardedVideo::Device();
    if (provider.IsLoaded()) {
        ShowVideo();
        return;
    }
    waitingLoad_ = true;
    waitTimer_ = 0;
    if (Hub().waitBox) waitBox_ = Hub().waitBox(kLoadingText);
    else engine::Log::Info(std::string("wait box: ") + kLoadingText);
    // The callback holds only a weak pointer: once the gate and its signals are gone, a late
    // notification is dropped.
    std::weak_ptr<Signals> sig = sig_;
    provider.Load([sig] {
        if (auto s = sig.lock()) s->loaded = true;
    });
}

void AdMgr::ShowVideo() {
    std::weak_ptr<Signals> sig = sig_;
    engine::RewardedVideo::Device().Show(
        [sig] {
            if (auto s = sig.lock()) s->Succeed();
        },
        [sig] {
            if (auto s = sig.lock()) s->Fail();
        });
}

void AdMgr::SucceedCallback() { sig_->Succeed(); }

void AdMgr::FailCallback() { sig_->Fail(); }

void AdMgr::OnAdLoaded() {
    if (!waitingLoad_) return;  // nobody waits (timed out): the video stays for the next request
    waitingLoad_ = false;
    CloseWaitBox();
    ShowVideo();
}

void AdMgr::CloseWaitBox() {
    if (engine::GameObject* box = waitBox_.get()) engine::Destroy(box);
    waitBox_.reset();
}

void AdMgr::AdSuccess() {
    AdScene type = sig_->curType;
    engine::Log::Info(std::string("rewarded video: ") + AdSceneName(type));
    bool profile = FileMgr::GameData && FileMgr::GameData->PlayerData;
    // Counted for free requests too, and even when no handler is registered.
    if (profile) FileMgr::GameData->PlayerData->hero6 += 1;
    auto it = Handlers().find(type);
    if (type != AdScene::None && it != Handlers().end() && it->second.owner && it->second.run) {
        std::function<void()> run = it->second.run;  // the handler may register again
        run();
    }
    sig_->curType = AdScene::None;
    // Saved last, so changes the handler made to the profile are written as well.
    if (profile) FileMgr::SaveGame();
}

void AdMgr::SetRewardHandler(AdScene type, engine::Component* owner, std::function<void()> handler) {
    // One handler per scene: a new registration replaces the former one.
    Handlers()[type] = RewardHandler{engine::Handle<engine::Component>(owner), std::move(handler)};
}

void AdMgr::CountSecretHeroVideo(const engine::DateTime& now) {
    std::optional<engine::DateTime> start;
    if (engine::PlayerPrefs::HasKey(kWindowKey))
        start = engine::DateTime::ParseInvariant(engine::PlayerPrefs::GetString(kWindowKey));
    // The window is fixed to its first video and not moved by later ones: from a start at 08:00, a
    // video at 07:00 the next day still adds one, while 07:01 opens a new window at 1.
    if (start && engine::HoursBetween(*start, now) <= kWindowHours) {
        secretHero += 1;
        return;
    }
    secretHero = 1;
    engine::PlayerPrefs::SetString(kWindowKey, now.ToInvariantText());
}

void AdMgr::Update() {
    if (_instance.get() != this) return;
    // A load reported by the provider, from whatever thread.
    if (sig_->loaded.exchange(false)) OnAdLoaded();
    // exchange reads and clears in one step, so a success arriving just afterwards is kept for the
    // next frame.
    if (sig_->isCall.exchange(false)) AdSuccess();
    if (sig_->isPlay) {
        _timer += engine::Time::deltaTime();
        if (_timer >= kGraceSeconds) {
            sig_->isPlay = false;
            _timer = 0;
        }
    }
    // Checked after the loaded flag, so a load reported on the frame of the timeout still shows
    // its video. Unscaled time keeps the limit running while game time is slowed or stopped.
    if (waitingLoad_) {
        waitTimer_ += engine::Time::unscaledDeltaTime();
        if (waitTimer_ >= kLoadTimeoutSeconds) {
            engine::Log::Error("rewarded video did not load in time");
            waitingLoad_ = false;
            CloseWaitBox();
            sig_->curType = AdScene::None;
            Toast(kLoadFailedText);
        }
    }
    // Last, so what the provider reports now is paid on the next frame.
    engine::RewardedVideo::Device().Update(engine::Time::unscaledDeltaTime());
}
