/*
 * Gives each test an empty save state, freshly loaded tables and platform services that act only
 * as the test scripts them. A test fills FileMgr::Battles with Hero(), opens a screen, taps it
 * with Press and plays the host's reply with Answer, then reads the canvas through TextAt, Shown
 * and Toast. The installed objects point back into the fixture's members, and much of the state is
 * static. TearDown therefore uninstalls them and resets the statics before the members and the
 * base scene go.
 */
#pragma once
// The hall of fame's screens over the shipped tables, with recording stand-ins
// for the host, the gallery and the camera, and a throw-away data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/RoleMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Files.h"
#include "engine/platform/DeviceCamera.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AndroidCall.h"
#include "tests/assets/ShippedAssets.h"
#include "tests/screens/HubScene.h"

// Records the host calls; answers only when the test says so.
class RecordingHost : public engine::HostActivity {
public:
    // Keeps a bare pointer to the fixture's list, so the host has to be uninstalled before that
    // list is destroyed.
    explicit RecordingHost(std::vector<int>* calls) : calls_(calls) {}
    void Call(const std::string& method, int arg) override {
        // Only the permission request is recorded, by its key; other methods are dropped. No reply
        // is sent, so the request stays open until Answer is called.
        if (method == "checkAndRequestPermission") calls_->push_back(arg);
    }

private:
    std::vector<int>* calls_;
};

// A gallery whose saves fail with a reason, or succeed into the folder gallery.
class RefusingGallery : public engine::FolderGallery {
public:
    // Nothing is written: the caller gets a reason in error together with Denied, whatever the
    // picture.
    engine::GalleryPermission SaveImageToGallery(const engine::Texture&, const std::string&, const std::string&,
                                                 std::string& error) override {
        error = "the album is full";
        return engine::GalleryPermission::Denied;
    }
};

// One back camera whose picture stays 16 pixels wide for a while, then shows a picture.
class ScriptedCamera : public engine::Cameras {
public:
    // Shared by the fixture, the camera and its feeds, so a test can change the picture or the
    // delay while a feed is already open.
    struct State {
        float narrowSeconds = 0;
        // While this is null the feed stays at its 16 by 16 start picture, however much time
        // passes.
        std::shared_ptr<engine::Texture> picture;
    };
    explicit ScriptedCamera(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::vector<engine::CameraDevice> devices() override {
        // The front camera comes first, so code that simply took the first device would be caught
        // by the name in opened.
        return {{"front", true}, {"back", false}};
    }
    // The requested size is ignored; the feed takes on the size of the scripted picture.
    std::unique_ptr<engine::CameraTexture> Open(const engine::CameraDevice& d, int, int) override {
        opened = d.name;
        return std::make_unique<Feed>(state_);
    }
    std::string opened;

private:
    class Feed : public engine::CameraTexture {
    public:
        // Starts as a 16 by 16 picture with 4 bytes per pixel, 1024 zero bytes in all.
        explicit Feed(std::shared_ptr<State> s) : s_(std::move(s)), shown_(std::make_shared<engine::Texture>()) {
            shown_->width = shown_->height = 16;
            shown_->rgba.assign(16 * 16 * 4, 0);
        }
        void Play() override { playing_ = true; }
        void Stop() override { playing_ = false; }
        bool isPlaying() const override { return playing_; }
        std::shared_ptr<engine::Texture> texture() const override { return shown_; }
        void Update(float dt) override {
            elapsed_ += dt;
            // Copies once the delay is over, then again only when the revision changes. With
            // narrowSeconds 0.5 and steps of 0.25, the first update leaves the start picture and
            // the second copies. The copy overwrites *shown_, so holders of the texture pointer
            // see it too.
            if (elapsed_ >= s_->narrowSeconds && s_->picture && (!copied_ || s_->picture->revision != seen_)) {
                *shown_ = *s_->picture;
                seen_ = s_->picture->revision;
                copied_ = true;
            }
        }

    private:
        std::shared_ptr<State> s_;
        std::shared_ptr<engine::Texture> shown_;
        bool playing_ = false;
        float elapsed_ = 0;
        // Needed beside seen_, which starts at 0: a first picture whose revision is 0 would
        // otherwise look already shown.
        bool copied_ = false;
        unsigned seen_ = 0;
    };
    std::shared_ptr<State> state_;
};

class HallOfFameFixture : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        data_ = std::filesystem::temp_directory_path() / ("quorbant-fame-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        engine::Files::SetDataDir(data_.string());
        // A failure here ends SetUp and skips the test body, but TearDown still runs, so it has to
        // cope with members that were not set yet.
        ASSERT_TRUE(store_.Init(ShippedAssets() + "/StreamingAssets")) << store_.LastError();
        // These are statics that outlive a test, so what an earlier one left behind is dropped
        // here as well as in TearDown.
        FileMgr::GameData.reset();
        FileMgr::Battles.clear();
        FileMgr::Fighters.clear();
        AndroidCall::isOpen = false;
        AndroidCall::instance = nullptr;
        AndroidCall::isDelete = false;
        engine::HostMessages::Clear();
        engine::HostActivity::Install(std::make_unique<RecordingHost>(&hostCalls_));
        engine::Gallery::Install(nullptr);
        camera_ = std::make_shared<ScriptedCamera::State>();
        auto cameras = std::make_unique<ScriptedCamera>(camera_);
        // Taken before the move, since cameras is empty afterwards. It stays valid until another
        // set of cameras is installed.
        cameras_ = cameras.get();
        engine::Cameras::Install(std::move(cameras));
    }
    void TearDown() override {
        engine::HostActivity::Install(nullptr);
        engine::Gallery::Install(nullptr);
        engine::Cameras::Install(nullptr);
        engine::HostMessages::Clear();
        AndroidCall::isOpen = false;
        AndroidCall::instance = nullptr;
        AndroidCall::isDelete = false;
        FileMgr::Battles.clear();
        FileMgr::Fighters.clear();
        FileMgr::GameData.reset();
        // The fight's combatants point into the tables: none outlives them.
        RoleMgr::GetMe()->Shutdown();
        JsonDataMgr::Clear();
        engine::Files::SetDataDir("");
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(data_, ec);
        HubScene::TearDown();
    }

    // Att is 12.7 so that a screen has a fraction to cut, and the skills have an empty slot
    // between two filled ones. Win and challenge counts are left at their defaults.
    static Battle Hero(const std::string& uuid, const std::string& name = "h_1", int level = 7) {
        Battle b;
        b.UUid = uuid;
        b.version = 81;
        b.name = name;
        b.level = level;
        b.propertys["Health"] = 200;
        b.propertys["Att"] = 12.7f;
        b.propertys["Speed"] = 30;
        b.propertys["Strength"] = 20;
        b.skills = {std::string("z_1_1"), std::nullopt, std::string("z_6_1")};
        b.equips = {std::nullopt};
        b.bz = "none";
        return b;
    }
    // The host answers a request: the key, or "no".
    void Answer(const std::string& text) {
        engine::HostMessages::Send("AndroidCall", "Callback", text);
        Frames(1);
    }
    static void Press(const std::string& path) {
        engine::GameObject* o = OnCanvas(path);
        // A failed ASSERT leaves only this helper, so the test itself goes on after it.
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
    // A missing object or text gives a marker with the path, which makes a failed comparison
    // readable.
    static std::string TextAt(const std::string& path) {
        engine::GameObject* o = OnCanvas(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    // OnCanvas also finds inactive objects, so a hidden parent counts as not shown and a missing
    // object does too.
    static bool Shown(const std::string& path) {
        engine::GameObject* o = OnCanvas(path);
        return o && o->activeInHierarchy();
    }
    static std::string Toast() {
        std::string last;
        for (engine::GameObject* c : Canvas()->Children())
            if (c->IsAlive() && c->name == "Message3") last = TextAt("Message3/center/Text");
        return last;
    }

    std::filesystem::path data_;
    JsonDataMgr store_;
    std::vector<int> hostCalls_;
    std::shared_ptr<ScriptedCamera::State> camera_;
    ScriptedCamera* cameras_ = nullptr;
};
