#pragma once
// The rewarded-video gate: keeps a video loaded, shows one on request and
// pays its reward on the main loop once the provider reports a completed
// view.  A video completed within the last 300 seconds makes the next
// request free.  It also keeps the secret hero's count of videos in the
// current 23-hour window.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Object.h"

// The screen that awaits a reward.
enum class AdScene { None = 0, Login = 1, Main = 2, End = 3, Choose = 4, Boss = 5 };
const char* AdSceneName(AdScene scene);

class AdMgr : public engine::Component {
public:
    static constexpr float kGraceSeconds = 300;
    // A load that has not finished by then closes the wait box.
    static constexpr float kLoadTimeoutSeconds = 15;
    static constexpr const char* kFreeText = "最近观看过广告，本次免广告";
    static constexpr const char* kLoadingText = "加载广告中...";
    static constexpr const char* kLoadFailedText = "广告加载失败，请稍后再试";
    // The secret hero's window: at most this many videos within this many
    // hours, its start kept under this preference key.
    static constexpr int kSecretHeroVideos = 5;
    static constexpr double kWindowHours = 23;
    static constexpr const char* kWindowKey = "secretHero";

    // The instance, or nothing before the gate exists.
    static AdMgr* GetMe();

    // Asks the provider for a video when none is loaded (no notification).
    static void PreLoad();
    // Requests a video whose reward goes to type.
    void ShowAd(AdScene type);
    // The provider's notifications after a shown video; safe on any thread.
    void SucceedCallback();
    void FailCallback();
    // The load a request waits for has finished: closes the wait box and
    // shows the video.  Main thread (the provider's notification from any
    // thread is handed over in the per-frame step).
    void OnAdLoaded();
    // Pays the pending reward: profile counter, the screen's handler, save.
    void AdSuccess();

    // The reward handler of a screen: runs in AdSuccess for rewards of that
    // kind while owner is alive (the hero-choice screen registers
    // its AdCallback2 for Choose).
    static void SetRewardHandler(AdScene type, engine::Component* owner, std::function<void()> handler);

    // Videos of the secret hero in the current window (memory only).
    int secretHero = 0;
    bool SecretHeroVideoAllowed() const { return secretHero < kSecretHeroVideos; }
    // Counts a completed secret-hero video at the (network) time now: within
    // 23 hours of the stored window start it adds one; otherwise (no start,
    // an unreadable one, or an older one) a new window starts now with 1.
    void CountSecretHeroVideo(const engine::DateTime& now);

    AdScene curType() const { return sig_->curType.load(); }
    bool isCall() const { return sig_->isCall.load(); }
    bool isPlay() const { return sig_->isPlay.load(); }
    double timer() const { return _timer; }
    bool waitingForLoad() const { return waitingLoad_; }

    // The hub's toast and wait box (handed over by core/hub); without them
    // the texts go to the log.
    struct Notices {
        std::function<void(const std::string&)> toast;
        std::function<engine::GameObject*(const std::string&)> waitBox;
    };
    static Notices& Hub();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the provider's notifications touch; shared with them, so a late
    // notification finds it alive whatever thread it comes from.
    struct Signals {
        std::atomic<AdScene> curType{AdScene::None};
        std::atomic<bool> isCall{false};
        std::atomic<bool> isPlay{false};
        std::atomic<bool> loaded{false};
        void Succeed() {
            isCall = true;
            isPlay = true;
        }
        // A failure drops the reward unless a success already waits for it.
        void Fail() {
            if (!isCall) curType = AdScene::None;
        }
    };
    void ShowVideo();
    void CloseWaitBox();

    static inline engine::Handle<AdMgr> _instance;
    std::shared_ptr<Signals> sig_ = std::make_shared<Signals>();
    double _timer = 0;  // summed in double: 18000 frame steps stay exact to the frame
    bool waitingLoad_ = false;
    float waitTimer_ = 0;
    engine::Handle<engine::GameObject> waitBox_;
};
