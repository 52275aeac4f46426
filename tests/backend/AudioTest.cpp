/*
 * Tests the audio layer from clip lookup through SoundSource and the AudioSource component down to
 * the SDL mixer device. Most tests install a SilentAudio, which records calls as text events and
 * keeps the music state, and then check what reached it. The two mixer tests build an SdlAudio of
 * their own and never install it. Each test creates its TestAssets first, because the clips are
 * looked up there, and those that install a device remove it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestAssets.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SilentAudio.h"
#include "engine/sdl/SdlAudio.h"

using engine::Audio;
using engine::SilentAudio;
using engine::SoundSource;

namespace {

// Audio owns the device after Install; the returned reference is for use until the next Install
// call.
SilentAudio& InstallSilent() {
    auto dev = std::make_unique<SilentAudio>();
    SilentAudio& ref = *dev;
    Audio::Install(std::move(dev));
    return ref;
}

}  // namespace

TEST(Audio, ClipsAreFoundByResourceNameAsOggOrWav) {
    TestAssets assets;
    assets.Clip("Music/upgrade");
    std::ofstream(assets.Resources() + "Music/scene.ogg") << "not decoded by the silent device";
    SilentAudio& audio = InstallSilent();
    auto wav = audio.Load("Music/upgrade");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->path, assets.Resources() + "Music/upgrade.wav");
    auto ogg = audio.Load("Music/scene");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->path, assets.Resources() + "Music/scene.ogg");
    // Names never reach outside the resources folder.
    EXPECT_FALSE(audio.Load("../Resources/Music/scene"));
    EXPECT_FALSE(audio.Load(""));
    Audio::Install(nullptr);
}

TEST(Audio, MissingClipIsLoggedOnce) {
    TestAssets assets;
    SilentAudio& audio = InstallSilent();
    // Must exist before the first Load, or the one message expected would be missed.
    engine::LogCapture log;
    EXPECT_FALSE(audio.Load("Music/none"));
    EXPECT_FALSE(audio.Load("Music/none"));
    const std::string& text = log.Text();
    auto first = text.find("Music/none");
    ASSERT_NE(first, std::string::npos);
    // Searching on from just behind the first hit finds a second mention, whether from the second
    // Load or from the same message. Both loads still have to fail; just the logging is limited to
    // once.
    EXPECT_EQ(text.find("Music/none", first + 1), std::string::npos);
    Audio::Install(nullptr);
}

TEST(Audio, SourcePlaysMusicWithLoopAndVolumeAndOneShotsScaled) {
    TestAssets assets;
    assets.Clip("Music/scene");
    assets.Clip("Music/upgrade");
    SilentAudio& audio = InstallSilent();
    {
        SoundSource music;
        SoundSource sfx;
        music.clip = audio.Load("Music/scene");
        // Goes out with the source's defaults, loop 0 and volume 1.00. The two setters that follow
        // must reach the running track as events of their own.
        music.Play();
        music.set_loop(true);  // set after Play, as the music manager does
        music.set_volume(0.5f);
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_TRUE(audio.MusicLoop());
        EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
        sfx.PlayOneShot(audio.Load("Music/upgrade"), 0.8f);
        sfx.PlayOneShot(nullptr, 1.0f);  // a missing clip plays nothing
        EXPECT_FALSE(sfx.IsPlaying());   // one-shots leave the music alone
        music.Stop();
        EXPECT_FALSE(music.IsPlaying());
        // The source keeps 1.0 for the 2.0 it was given. As the track has stopped, no further
        // "volume" event may appear in the list below.
        music.set_volume(2.0f);  // clamped, and not sent while stopped
        EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    }
    // The whole list is compared, so it also proves what was not sent: nothing for the null
    // one-shot, for the volume set after Stop, or for the two sources destroyed at the end of the
    // block.
    std::vector<std::string> expected = {"music Music/scene loop=0 volume=1.00", "loop 1", "volume 0.50",
                                         "sound Music/upgrade volume=0.80", "stop"};
    EXPECT_EQ(audio.Events(), expected);
    Audio::Install(nullptr);
}

TEST(Audio, PlayingWithoutAClipStopsTheTrack) {
    TestAssets assets;
    assets.Clip("Music/scene");
    SilentAudio& audio = InstallSilent();
    SoundSource music;
    music.clip = audio.Load("Music/scene");
    music.Play();
    // The missing file leaves the source with a null clip while the first track is still running.
    // Play must then end that track rather than let it go on under a source that no longer holds
    // it.
    music.clip = audio.Load("Music/gone");
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(audio.MusicPlaying());
    Audio::Install(nullptr);
}

TEST(Audio, MixerStartsWithoutASoundCardAndPlays) {
    TestAssets assets;
    assets.Clip("Music/scene", 200);
    assets.Clip("Music/upgrade");
    // Whatever driver the machine would pick, start-up must not fail: the
    // device falls back to SDL's dummy driver.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once the environment is
    // changed.
    std::string saved = old ? old : "";
    unsetenv("SDL_AUDIODRIVER");
    {
        engine::sdl::SdlAudio audio;
        EXPECT_TRUE(audio.Open()) << "driver " << audio.DriverName();
        auto clip = audio.Load("Music/scene");
        ASSERT_TRUE(clip);
        audio.PlayMusic(*clip, true, 0.3f);
        EXPECT_TRUE(audio.MusicPlaying());
        audio.PlayOneShot(*audio.Load("Music/upgrade"), 0.8f);
        audio.Update();
        audio.StopMusic();
        EXPECT_FALSE(audio.MusicPlaying());
    }
    // The device is gone by now, as its block has ended, so the restored driver name cannot affect
    // it. A variable that was not set before stays unset.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(Audio, MixerOpenedBesideTheCallerOrMissingLeavesTheCallsWorking) {
    TestAssets assets;
    assets.Clip("Music/scene", 200);
    assets.Clip("Music/upgrade");
    struct Case {
        const char* what;
        engine::sdl::SdlAudio::Options options;
        bool open;
    };
    // Each row gives the mixer library to look for, whether opening happens in the background, and
    // the result expected from Open. The made-up library name forces the failure on any machine.
    const Case cases[] = {
        {"opened on a thread of its own", {nullptr, true}, true},
        {"no mixer library", {"libquorbant-no-such-mixer.so.0", false}, false},
        {"no mixer library, looked for in the background", {"libquorbant-no-such-mixer.so.0", true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the device, so it catches messages from the device's constructor and
        // outlives it.
        engine::LogCapture log;
        engine::sdl::SdlAudio audio(c.options);
        auto clip = audio.Load("Music/scene");
        ASSERT_TRUE(clip);
        // The track is requested before Open is called. The check after Open shows that the
        // request is kept whether or not a mixer was found.
        audio.PlayMusic(*clip, true, 0.3f);
        EXPECT_EQ(audio.Open(), c.open);
        EXPECT_TRUE(audio.MusicPlaying());  // silent, a track "plays" until stopped
        audio.PlayOneShot(*audio.Load("Music/upgrade"), 0.8f);
        audio.Update();
        audio.StopMusic();
        EXPECT_FALSE(audio.MusicPlaying());
        // The play calls behave the same with and without a mixer, so the log is where a silent
        // run shows.
        if (!c.open) {
            EXPECT_TRUE(log.Contains("sound is silent")) << log.Text();
        }
    }
}

TEST(Audio, SourceComponentPlaysItsTemplateClip) {
    TestAssets assets;
    assets.Clip("Music/scene");
    SilentAudio& audio = InstallSilent();
    {
        engine::Scene scene;
        // Needs the scene above, since new objects are made in the active scene.
        engine::GameObject* o = engine::GameObject::Create("music");
        auto* src = o->AddComponent<engine::AudioSource>();
        src->SetClip(audio.Load("Music/scene"));
        src->SetLoop(true);
        src->SetVolume(0.4f);
        // Loop and volume are set before Play here, the reverse of the SoundSource test, and must
        // reach the device all the same.
        src->Play();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_TRUE(audio.MusicLoop());
        EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
        engine::Destroy(o);
        // Carries out the pending Destroy, so the check comes after it.
        scene.FlushDestroyed();
        EXPECT_FALSE(audio.MusicPlaying());  // a destroyed source stops its track
    }
    // Follows the scene's block, so a component that goes away with the scene still finds the
    // device installed.
    Audio::Install(nullptr);
}
