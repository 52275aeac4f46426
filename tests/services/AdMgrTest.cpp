/*
 * Drives the ad gate with a scripted video provider and checks what each outcome pays, saves and
 * tells the player. ShowAd shows a loaded video, waits for a load behind a box, or pays at once
 * during the grace period. A provider notification is only noted, and the next scene step pays it.
 * A payment shows in the profile's hero6 count, which is also saved, and in the handler registered
 * for the ad scene, which raises rewards. Profile, preferences, hub and provider are reached
 * through static calls, so the fixture replaces them before each test and clears or restores them
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/state/FileMgr.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "services/AdMgr.h"
#include "tests/services/ScriptedVideo.h"

using engine::DateTime;

namespace {

// Has no behaviour of its own. It is the owner named in SetRewardHandler, so a test can destroy it
// and see what happens to the reward.
struct RewardedScreen : engine::Component {};

// A scene with the gate, a scripted provider, a profile, a data folder, and
// the hub's toast and wait box written down instead of shown.
class AdMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's save files.
        dir_ = std::filesystem::temp_directory_path() / ("quorbant-ads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Files::SetDataDir(dir_.string());
        // Reload comes after the folder is set, so that the preferences belong to this test's
        // folder and not to the one used before.
        engine::PlayerPrefs::Reload();
        engine::Time::Reset();
        auto provider = std::make_unique<ScriptedVideo>();
        // Install takes ownership, so the raw pointer is taken first. It stays usable until
        // TearDown installs another provider.
        video = provider.get();
        engine::RewardedVideo::Install(std::move(provider));
        // The hub is shared by the whole process. It is copied before its callbacks are replaced,
        // because the new ones capture this fixture and must not outlive it.
        savedHub_ = AdMgr::Hub();
        AdMgr::Hub().toast = [this](const std::string& t) { toasts.push_back(t); };
        // The gate gets a real object back, as it would from the real box. WaitBoxOpen looks it up
        // by its name, so the name here and the name there must agree.
        AdMgr::Hub().waitBox = [this](const std::string& t) {
            waitTexts.push_back(t);
            return engine::GameObject::Create("wait box");
        };
        FileMgr::NewGameData();
        scene = std::make_unique<engine::Scene>();
        ads = engine::GameObject::Create("AdMgr")->AddComponent<AdMgr>();
        screen = engine::GameObject::Create("choose scene")->AddComponent<RewardedScreen>();
        // Registered for the Choose scene with screen as owner. The counter shows how often the
        // handler ran, apart from what was added to hero6.
        AdMgr::SetRewardHandler(AdScene::Choose, screen, [this] { ++rewards; });
    }
    void TearDown() override {
        // The scene goes first, while the provider, the hub callbacks and the profile that its
        // components may use are still in place.
        scene.reset();
        AdMgr::Hub() = savedHub_;
        engine::RewardedVideo::Install(nullptr);
        FileMgr::GameData.reset();
        engine::Files::SetDataDir("");
        engine::PlayerPrefs::Reload();
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(engine::Time::kHeadlessStep);
    }
    // Counts 60 steps to the second, so Seconds(200) runs 12000 frames without any real waiting.
    void Seconds(int s) { Frames(s * 60); }
    static int Hero6() { return FileMgr::GameData->PlayerData->hero6; }
    // hero6 as the save files on disk hold it.
    int SavedHero6() const {
        // Looks through the files in whatever order the folder lists them and takes the first that
        // holds the key. The offset 8 is the length of the key with its quotes and colon, so stoi
        // starts at the value. A result of -1 means that no file holds the key, which a test can
        // tell from a saved 0.
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            auto at = text.str().find("\"hero6\":");
            if (at != std::string::npos) return std::stoi(text.str().substr(at + 8));
        }
        return -1;
    }
    bool WaitBoxOpen() const { return engine::GameObject::Find("wait box") != nullptr; }

    std::filesystem::path dir_;
    AdMgr::Notices savedHub_;
    // Owned by the installed provider slot, while ads and screen below belong to the scene. All
    // three dangle once their owner is gone.
    ScriptedVideo* video = nullptr;
    std::unique_ptr<engine::Scene> scene;
    AdMgr* ads = nullptr;
    RewardedScreen* screen = nullptr;
    int rewards = 0;
    std::vector<std::string> toasts, waitTexts;
};

TEST_F(AdMgrTest, ACompletedVideoPaysOnTheNextFrameAndSaves) {
    EXPECT_EQ(AdMgr::GetMe(), ads);
    video->loaded = true;
    ads->ShowAd(AdScene::Choose);
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(ads->curType(), AdScene::Choose);
    // Calls the provider's callback directly, with no frame in between, so the next checks see the
    // state between the notification and its payment.
    video->success();
    EXPECT_TRUE(ads->isCall());
    EXPECT_EQ(Hero6(), 0) << "nothing is paid inside the notification";
    EXPECT_EQ(rewards, 0);
    Frames(1);
    EXPECT_EQ(Hero6(), 1);
    EXPECT_EQ(SavedHero6(), 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->curType(), AdScene::None);
    EXPECT_FALSE(ads->isCall());
    EXPECT_TRUE(ads->isPlay());
    EXPECT_TRUE(toasts.empty());
    // More frames must not pay the same video again.
    Frames(5);
    EXPECT_EQ(rewards, 1);
}

// The provider's notifications within one frame, and what they leave.
TEST_F(AdMgrTest, NotificationsWithinOneFrame) {
    struct Case {
        const char* what;
        std::string sequence;  // s = success, f = failure
        int hero6;
        int rewards;
    };
    const Case cases[] = {
        {"success", "s", 1, 1},
        {"failure or a video closed early", "f", 0, 0},
        {"failure after success keeps the reward", "sf", 1, 1},
        // The reward is dropped first; the success still counts and saves.
        {"success after failure", "fs", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A completed video opens the grace period, in which ShowAd pays without a video, so a
        // gate kept from the case before would spoil this one. The old scene is ended before the
        // new one is made, because a second gate does not take over while the first is alive.
        scene.reset();
        FileMgr::NewGameData();
        rewards = 0;
        scene = std::make_unique<engine::Scene>();
        ads = engine::GameObject::Create("AdMgr")->AddComponent<AdMgr>();
        screen = engine::GameObject::Create("choose scene")->AddComponent<RewardedScreen>();
        AdMgr::SetRewardHandler(AdScene::Choose, screen, [this] { ++rewards; });
        video->loaded = true;
        ads->ShowAd(AdScene::Choose);
        // The inner choice picks the callback and the trailing parentheses call it. "sf" calls
        // success and then failure within the same frame.
        for (char n : c.sequence) (n == 's' ? video->success : video->failure)();
        Frames(2);
        EXPECT_EQ(Hero6(), c.hero6);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(ads->curType(), AdScene::None);
    }
}

TEST_F(AdMgrTest, NotificationsFromAnotherThreadArePaidOnTheMainLoop) {
    video->loaded = true;
    ads->ShowAd(AdScene::Choose);
    std::thread sdk([this] {
        video->success();
        video->failure();
    });
    // Joining first means both notifications have arrived before hero6 is read, so the 0 shows
    // that the other thread paid nothing itself.
    sdk.join();
    EXPECT_EQ(Hero6(), 0);
    Frames(1);
    EXPECT_EQ(Hero6(), 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdMgrTest, GraceOfFiveMinutesAfterACompletedVideo) {
    video->loaded = true;
    ads->ShowAd(AdScene::Choose);
    video->success();
    Frames(1);
    Seconds(200);
    // At 200 s the gate is still inside the 300 s of grace. No frame is stepped before the checks
    // below, so this payment does not wait for the next step as a video's does.
    ads->ShowAd(AdScene::Choose);  // free: at once, with the notice, no video
    EXPECT_EQ(toasts, std::vector<std::string>{"最近观看过广告，本次免广告"});
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(Hero6(), 2);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(SavedHero6(), 2);
    // This makes 300 s since the completed video. The free reward at 200 s did not start the time
    // again, or isPlay would still be true here.
    Seconds(100);
    EXPECT_FALSE(ads->isPlay());
    EXPECT_EQ(ads->timer(), 0.0);
    video->loaded = true;
    ads->ShowAd(AdScene::Choose);
    EXPECT_EQ(video->shows, 2) << "300 s after the completion a video is shown again";
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(AdMgrTest, WaitsForALoadBehindTheWaitBox) {
    video->loadFrames = 3;
    ads->ShowAd(AdScene::Choose);
    EXPECT_EQ(waitTexts, std::vector<std::string>{"加载广告中..."});
    EXPECT_TRUE(WaitBoxOpen());
    EXPECT_EQ(video->shows, 0);
    ads->ShowAd(AdScene::Choose);  // a second press while the box is open
    EXPECT_EQ(waitTexts.size(), 1u);
    // The load takes 3 frames and the fourth leaves room for the show. ShowAd is not called again:
    // the waiting request shows its own video.
    Frames(4);
    EXPECT_FALSE(WaitBoxOpen());
    EXPECT_EQ(video->shows, 1);
    video->success();
    Frames(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdMgrTest, ALoadThatNeverFinishesClosesTheBoxAndFreesTheGate) {
    // With -1 the scripted load never finishes, so only the gate's own time limit can close the
    // box. The checks at 14 s and 16 s place that limit between the two.
    video->loadFrames = -1;
    ads->ShowAd(AdScene::Choose);
    Seconds(14);
    EXPECT_TRUE(WaitBoxOpen());
    EXPECT_TRUE(toasts.empty());
    Seconds(2);
    EXPECT_FALSE(WaitBoxOpen());
    EXPECT_EQ(toasts, std::vector<std::string>{"广告加载失败，请稍后再试"});
    EXPECT_EQ(ads->curType(), AdScene::None);
    EXPECT_FALSE(ads->waitingForLoad());
    // The gate takes the next request; a load that finishes late shows
    // nothing by itself.
    ads->ShowAd(AdScene::Choose);
    EXPECT_EQ(waitTexts.size(), 2u);
    EXPECT_TRUE(WaitBoxOpen());
    Seconds(16);
    ads->OnAdLoaded();
    EXPECT_EQ(video->shows, 0);
    EXPECT_EQ(Hero6(), 0);
}

TEST_F(AdMgrTest, PreLoadAsksOnlyWhenNoVideoIsLoaded) {
    AdMgr::PreLoad();
    EXPECT_EQ(video->loads, 1);
    Frames(2);
    EXPECT_TRUE(video->loaded);
    // The video is loaded by now, so the count of loads stays at 1. No wait box opens either,
    // since nobody is waiting for a preload.
    AdMgr::PreLoad();
    EXPECT_EQ(video->loads, 1);
    EXPECT_TRUE(waitTexts.empty());
}

TEST_F(AdMgrTest, ARewardWhoseScreenIsGoneStillCountsAndSaves) {
    video->loaded = true;
    ads->ShowAd(AdScene::Choose);
    // The handler's owner is destroyed while the video runs. The handler is then skipped, but
    // hero6 and the save do not depend on it.
    engine::Destroy(screen->gameObject());
    Frames(1);
    video->success();
    Frames(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Hero6(), 1);
    EXPECT_EQ(SavedHero6(), 1);
}

TEST_F(AdMgrTest, OneGateOnly) {
    AdMgr* second = engine::GameObject::Create("AdMgr")->AddComponent<AdMgr>();
    EXPECT_EQ(AdMgr::GetMe(), ads);
    video->loaded = true;
    // A video is loaded, so the missing show comes from the second gate refusing the request and
    // not from a wait for a load.
    second->ShowAd(AdScene::Choose);
    EXPECT_EQ(video->shows, 0);
    scene.reset();
    EXPECT_EQ(AdMgr::GetMe(), nullptr);
}

// Counting a secret-hero video into the 23-hour window.
TEST_F(AdMgrTest, SecretHeroWindow) {
    const DateTime start{2024, 3, 15, 9, 5, 30};
    struct Case {
        const char* what;
        // Absent and empty text are separate cases, which is why this is an optional and not a
        // plain string.
        std::optional<std::string> stored;  // the preference before, if any
        DateTime now;
        int countBefore;
        int countAfter;
        std::string storedAfter;
    };
    const std::string startText = "03/15/2024 09:05:30";
    // The count lives in the gate and the start of the window in the preference. The window
    // includes its last second: 09:05:30 plus 23 hours is 08:05:30 the next day, which still
    // raises 4 to 5. At 08:05:31 a new window starts, with a count of 1 and a new stored start.
    const Case cases[] = {
        {"no window yet", std::nullopt, start, 0, 1, startText},
        {"within the window", startText, DateTime{2024, 3, 15, 20, 0, 0}, 2, 3, startText},
        {"exactly 23 hours later", startText, DateTime{2024, 3, 16, 8, 5, 30}, 4, 5, startText},
        {"a second past 23 hours", startText, DateTime{2024, 3, 16, 8, 5, 31}, 4, 1, "03/16/2024 08:05:31"},
        {"after a restart: the stored window goes on", startText, DateTime{2024, 3, 15, 10, 0, 0}, 0, 1, startText},
        {"unreadable text counts as no window", std::string("15.03.2024 09:05"), start, 3, 1, startText},
        {"empty text", std::string(""), start, 3, 1, startText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteKey("secretHero");
        if (c.stored) engine::PlayerPrefs::SetString("secretHero", *c.stored);
        ads->secretHero = c.countBefore;
        ads->CountSecretHeroVideo(c.now);
        EXPECT_EQ(ads->secretHero, c.countAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetString("secretHero"), c.storedAfter);
    }
    // The limit is five videos in a window: a count of 4 leaves room for one more, 5 does not.
    ads->secretHero = 4;
    EXPECT_TRUE(ads->SecretHeroVideoAllowed());
    ads->secretHero = 5;
    EXPECT_FALSE(ads->SecretHeroVideoAllowed());
    // A key of another kind reads as no window.
    engine::PlayerPrefs::SetInt("secretHero", 7);
    // The count is 5 from the check above, so the 1 shows that a new window was started and not
    // that the old one went on.
    ads->CountSecretHeroVideo(start);
    EXPECT_EQ(ads->secretHero, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("secretHero"), startText);
}

}  // namespace
