/*
 * Runs the overlay video provider frame by frame in a bare scene: loading, the count-down, the
 * close button and the result callbacks, first directly and last through AdMgr. Frames updates the
 * provider and then the scene, and the helpers look the overlay up by its path under Canvas each
 * time. Show needs a finished load and uses it up, so a test that wants an overlay calls LoadNow
 * first. The two counters in the fixture record which callback came back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdMgr.h"
#include "services/OverlayVideo.h"

namespace {

// The game's scene (camera and "Canvas") with its own templates.
class OverlayVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Search folders, the resource cache and the clock are shared by the whole process, so
        // what an earlier test left in them is dropped before the scene is built.
        engine::Resources::ClearSearchDirs();
        engine::Resources::ClearCache();
        engine::Time::Reset();
        scene = std::make_unique<engine::Scene>();
        engine::App::BuildBareScene();
    }
    void TearDown() override {
        // The scene and its components go first, while a provider installed through AdMgr is still
        // in place. Uninstalling it then keeps it out of the next test.
        scene.reset();
        engine::RewardedVideo::Install(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            video.Update(engine::Time::kHeadlessStep);
            Step();
        }
    }
    void Step() { scene->Step(engine::Time::kHeadlessStep); }
    static engine::GameObject* Overlay() { return engine::GameObject::Find("Canvas/ad video"); }
    static std::string Countdown() {
        engine::GameObject* t = engine::GameObject::Find("Canvas/ad video/center/Text");
        // A missing label gives a text that no count-down equals, so the comparison fails with a
        // readable value.
        return t ? t->GetComponent<engine::Text>()->text : "(none)";
    }
    static engine::Button* CloseButton() {
        engine::GameObject* b = engine::GameObject::Find("Canvas/ad video/center/close");
        return b ? b->GetComponent<engine::Button>() : nullptr;
    }
    static void PressClose() {
        engine::Button* button = CloseButton();
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    void Show() {
        video.Show([this] { ++successes; }, [this] { ++failures; });
    }
    void LoadNow() {
        video.Load(nullptr);
        // A load takes more than 20 and at most 31 of these frames, as the first test shows.
        Frames(31);
        ASSERT_TRUE(video.IsLoaded());
    }

    std::unique_ptr<engine::Scene> scene;
    OverlayVideo video;
    int successes = 0;
    int failures = 0;
};

TEST_F(OverlayVideoTest, LoadsAfterAMomentAndTellsEveryoneWaiting) {
    int told = 0;
    video.Load([&] { ++told; });
    video.Load([&] { ++told; });
    Frames(20);
    EXPECT_FALSE(video.IsLoaded());
    Frames(11);
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(told, 2);
    video.Load([&] { ++told; });  // already loaded: told at once
    EXPECT_EQ(told, 3);
}

TEST_F(OverlayVideoTest, WatchedToTheEndThenClosedIsASuccess) {
    LoadNow();
    Show();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(video.IsLoaded()) << "a video is watched once";
    EXPECT_EQ(Countdown(), "广告剩余 5 秒");
    Frames(60);
    EXPECT_EQ(Countdown(), "广告剩余 4 秒");
    Frames(4 * 60 + 1);
    EXPECT_EQ(Countdown(), "奖励已获得，可关闭广告");
    // The end of the count-down reports nothing by itself; the result waits for the close button.
    EXPECT_EQ(successes + failures, 0);
    engine::Button* close = CloseButton();
    ASSERT_NE(close, nullptr);
    // No Step runs between the two presses, so the same button serves both and the result must
    // still be counted once.
    close->onClick.Invoke();
    close->onClick.Invoke();  // a second press in the same frame
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    Step();
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(OverlayVideoTest, EndedEarlyIsAFailure) {
    struct Case {
        const char* what;
        bool loadFirst;
        bool destroyInstead;
    };
    const Case cases[] = {
        {"closed before the count-down ends", true, false},
        {"the overlay taken away by a screen switch", true, true},
        {"nothing loaded", false, false},
    };
    // The cases share one video. The last one finds nothing loaded because the earlier Shows used
    // up their loads, so the order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        successes = failures = 0;
        if (c.loadFirst) LoadNow();
        Show();
        if (Overlay()) {
            // 120 frames take two of the five seconds, so the count-down is still running.
            Frames(120);
            if (c.destroyInstead) engine::Destroy(Overlay());
            else PressClose();
            Step();
        }
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(Overlay(), nullptr);
    }
}

// The gate with the desktop stand-in, as the game runs it.
TEST_F(OverlayVideoTest, TheGateInstallsItAndPlaysAVideoThroughIt) {
    engine::RewardedVideo::Install(nullptr);
    // The notices are static, so they are set aside here and put back at the end.
    AdMgr::Notices saved = AdMgr::Hub();
    AdMgr::Hub() = {};
    AdMgr* ads = engine::GameObject::Create("AdMgr")->AddComponent<AdMgr>();
    EXPECT_TRUE(engine::RewardedVideo::Installed());
    int rewards = 0;
    AdMgr::SetRewardHandler(AdScene::Choose, ads, [&] { ++rewards; });
    ads->ShowAd(AdScene::Choose);
    EXPECT_TRUE(ads->waitingForLoad());
    // Step is enough here: the provider in use is the one AdMgr installed, not the fixture's
    // video.
    for (int i = 0; i < 40; ++i) Step();
    ASSERT_NE(Overlay(), nullptr);
    for (int i = 0; i < 5 * 60 + 5; ++i) Step();
    PressClose();
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Overlay(), nullptr);
    AdMgr::Hub() = saved;
}

}  // namespace
