/*
 * Checks which requests MusicMgr sends to the audio device for music, effects and volume changes.
 * SilentAudio writes each request down as text, and Take returns and clears that list, so a check
 * sees just what the last calls caused. MusicMgr keeps the current track in CurBg and compares new
 * requests with it, so the order of the calls within a test matters. Volumes come from the shared
 * profile, track entries from the loaded tables and clips from a temporary resources folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/platform/SilentAudio.h"
#include "services/MusicMgr.h"

namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::string>;

// A scene, the recording audio device, a resources folder holding a few
// clips, the fixture tables (music table: battle1 -> fight1) and a profile.
class MusicMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorbant-music-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Music");
        // The contents are not real audio. The files only have to be there, so that a name with a
        // file can be told from one without.
        for (const char* clip : {"scene.ogg", "bg_maker.ogg", "win.wav", "fight1.ogg", "upgrade.wav", "weapon.wav"})
            std::ofstream(dir_ / "Music" / clip) << "clip";
        engine::Resources::ClearSearchDirs();
        engine::Resources::AddSearchDir(dir_.string());
        auto device = std::make_unique<engine::SilentAudio>();
        audio = device.get();
        engine::Audio::Install(std::move(device));
        // The tables stay loaded beyond this object's calls, which is why TearDown clears them. If
        // loading fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(store.Init(std::string(QUORBANT_TEST_DIR) + "/core/fixtures/tables")) << store.LastError();
        FileMgr::GameData.emplace();
        FileMgr::GameData->PlayerData.emplace();
        // The two volumes differ, so an event shows whether the music or the effects setting was
        // used. The profile is created first because Profile() dereferences it without a check.
        Profile().musicVolume = 0.5f;
        Profile().audioVolume = 0.8f;
        scene = std::make_unique<engine::Scene>();
        // No MusicMgr has been placed, so this call makes one. It needs the scene from the line
        // before and the device installed above.
        music = MusicMgr::GetMe();
        ASSERT_NE(music, nullptr);
    }
    void TearDown() override {
        // The scene goes before the device, so that the audio sources end while the device they
        // play on still exists.
        scene.reset();
        engine::Audio::Install(nullptr);
        JsonDataMgr::Clear();
        FileMgr::GameData.reset();
        engine::Resources::ClearSearchDirs();
        fs::remove_all(dir_);
    }
    static PlayerData& Profile() { return *FileMgr::GameData->PlayerData; }
    // The device's requests since the last call.
    Events Take() {
        Events e = audio->Events();
        // Clearing is part of the job: a test also calls Take() and ignores the result to drop the
        // events of its preparation.
        audio->ClearEvents();
        return e;
    }

    fs::path dir_;
    JsonDataMgr store;
    engine::SilentAudio* audio = nullptr;
    std::unique_ptr<engine::Scene> scene;
    MusicMgr* music = nullptr;
};

TEST_F(MusicMgrTest, MadeWithTwoQuietChannelsAndFoundAgain) {
    EXPECT_EQ(MusicMgr::GetMe(), music);
    ASSERT_NE(music->audiosource, nullptr);
    ASSERT_NE(music->_sfxSource, nullptr);
    EXPECT_NE(music->audiosource, music->_sfxSource);
    EXPECT_FALSE(music->audiosource->isPlaying());
    EXPECT_EQ(music->_sfxSource->spatialBlend(), 0.0f);
    // An empty name is the state before the first request. It differs from the missing value that
    // an absent table entry leaves behind.
    EXPECT_EQ(music->CurBg(), std::string());
    EXPECT_TRUE(Take().empty());
}

// Each step: a request and what the device is asked to do for it.
TEST_F(MusicMgrTest, SwitchesOnlyWhenTheTrackDiffers) {
    struct Step {
        std::string name;
        bool loop;
        Events expected;
    };
    // The steps build on each other. The first has no "stop" because nothing was playing, and a
    // change from scene to bg_maker gives a stop and then a start. Repeating a name sends nothing,
    // even with another loop flag, so "win" asked for again with loop on stays a track that plays
    // once.
    const std::vector<Step> steps = {
        {"scene", true, {"music Music/scene loop=1 volume=0.50"}},
        {"scene", true, {}},
        {"scene", false, {}},  // the same name: the loop flag is not touched
        {"bg_maker", true, {"stop", "music Music/bg_maker loop=1 volume=0.50"}},
        {"win", false, {"stop", "music Music/win loop=0 volume=0.50"}},
        {"win", true, {}},  // a track that may have ended is not restarted
        {"scene", true, {"stop", "music Music/scene loop=1 volume=0.50"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        music->PlayMusicByName(s.name, s.loop);
        EXPECT_EQ(Take(), s.expected);
        EXPECT_EQ(music->CurBg(), s.name);
    }
    EXPECT_TRUE(music->audiosource->isPlaying());
    EXPECT_TRUE(audio->MusicLoop());
}

TEST_F(MusicMgrTest, MissingTrackSilencesTheChannelAndStillCounts) {
    music->PlayMusicByName("scene", true);
    Take();
    music->PlayMusicByName("nothing_here", true);
    // The old track is stopped although there is nothing to play in its place, so scene music does
    // not run on in the wrong scene.
    EXPECT_EQ(Take(), (Events{"stop"}));
    EXPECT_EQ(music->CurBg(), "nothing_here");
    EXPECT_FALSE(music->audiosource->isPlaying());
    EXPECT_EQ(music->audiosource->clip(), nullptr);
    // The missing name is remembered like any other, so asking for it again counts as the same
    // track and sends nothing.
    music->PlayMusicByName("nothing_here", true);
    EXPECT_TRUE(Take().empty());
    music->PlayMusicByName("scene", true);
    // There is no "stop" before this start, because the channel was already silent.
    EXPECT_EQ(Take(), (Events{"music Music/scene loop=1 volume=0.50"}));
}

TEST_F(MusicMgrTest, TableEntriesNameTheTrackAndAnAbsentOnePlaysNothing) {
    music->PlayMusicByEntry("battle1", true);
    EXPECT_EQ(Take(), (Events{"music Music/fight1 loop=1 volume=0.50"}));
    EXPECT_EQ(music->CurBg(), "fight1");

    music->PlayMusicByEntry("scene9", true);
    EXPECT_EQ(Take(), (Events{"stop"}));
    // No value here, unlike the missing clip above, whose name is kept: an absent entry gives no
    // name to remember.
    EXPECT_EQ(music->CurBg(), std::nullopt);
    music->PlayMusicByEntry("scene9", true);  // none again: nothing changes
    EXPECT_TRUE(Take().empty());

    music->PlayMusicByEntry("battle1", true);
    // The track was cleared by the absent entry, so the same entry as at the start plays from new
    // and is not taken for a repeat.
    EXPECT_EQ(Take(), (Events{"music Music/fight1 loop=1 volume=0.50"}));
}

TEST_F(MusicMgrTest, RefreshAppliesTheMusicVolumeAtOnce) {
    music->PlayMusicByName("scene", true);
    Take();
    Profile().musicVolume = 0.3f;
    music->Refresh();
    // Only the volume is sent. The track is neither stopped nor started again, so a slider can be
    // moved while music plays.
    EXPECT_EQ(Take(), (Events{"volume 0.30"}));
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.3f);
    // Out-of-range and unreadable settings reach the mixer clamped.
    for (float v : {2.0f, -1.0f, std::nanf("")}) {
        Profile().musicVolume = v;
        music->Refresh();
        // A NaN fails both comparisons, so these two checks also catch an unreadable setting that
        // was passed through unchanged.
        EXPECT_GE(audio->MusicVolume(), 0.0f);
        EXPECT_LE(audio->MusicVolume(), 1.0f);
    }
}

TEST_F(MusicMgrTest, EffectsPlayOnceAtTheEffectsVolumeAndMissingOnesDoNothing) {
    music->PlayMusicByName("scene", true);
    Take();
    music->PlayAudioByName("upgrade");
    EXPECT_EQ(Take(), (Events{"sound Music/upgrade volume=0.80"}));
    // No Refresh follows this change. The effects volume is read when a sound is played, so the
    // next effect already uses 0.25.
    Profile().audioVolume = 0.25f;
    music->PlayAudioByName("weapon");
    EXPECT_EQ(Take(), (Events{"sound Music/weapon volume=0.25"}));
    music->PlayAudioByName("no_such_sound");
    EXPECT_TRUE(Take().empty());
    // The music goes on under the effects.
    EXPECT_TRUE(music->audiosource->isPlaying());
    EXPECT_EQ(music->CurBg(), "scene");
}

TEST_F(MusicMgrTest, TheComponentOfTheFirstSceneIsTheInstance) {
    // Ends the MusicMgr that SetUp made, which GetMe would otherwise still find. From here on
    // music points to a destroyed component.
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    engine::GameObject* holder = engine::GameObject::Create("MusicMgr");
    MusicMgr* placed = holder->AddComponent<MusicMgr>();
    EXPECT_EQ(MusicMgr::GetMe(), placed);

    // The first scene puts it on a root object of its own.
    std::ifstream in(std::string(QUORBANT_SOURCE_DIR) + "/assets/Resources/Scenes/first scene.json");
    // With exceptions off, a missing or broken file gives a discarded value, and the check for an
    // object below reports it.
    nlohmann::json first = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(first.is_object());
    // Counts matches among the direct children only, so a component placed deeper in the tree is
    // not found. Exactly one is wanted: with none the scene would not provide the instance, and
    // with two it would be unclear which one is meant.
    int carriers = 0;
    for (const auto& child : first["children"])
        for (const auto& c : child.value("components", nlohmann::json::array()))
            carriers += c.value("type", "") == "MusicMgr";
    EXPECT_EQ(carriers, 1);
}

}  // namespace
