/*
 * Checks the shipped music and sound files against the clip names the game uses. NamedClips
 * gathers those names into one map from name to Kind, and each test walks the map; the Kind
 * decides the play call, the limits on length and level, and how a clip's ends are compared. The
 * first test plays through a recording device, while the other two decode the files with the
 * mixer. The fixture therefore opens the mixer once, before any Decode, in the one sample format
 * that Pcm assumes.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "engine/Files.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SilentAudio.h"

namespace {

enum class Kind { Loop, Sting, Sound };

// Every clip the game plays, with how it is played: the program's own names,
// the music table's tracks (looping) and the animation rows' sounds.
std::map<std::string, Kind> NamedClips() {
    std::map<std::string, Kind> out = {{"scene", Kind::Loop}, {"bg_maker", Kind::Loop}, {"win", Kind::Sting},
                                       {"die", Kind::Sting},  {"upgrade", Kind::Sound}, {"weapon", Kind::Sound}};
    // emplace keeps an entry that is already there, so the fixed names above win over the tables:
    // a "win" track in the music table would stay a Sting. A table that does not parse is no
    // object and adds no tracks, without throwing.
    const nlohmann::json music = ShippedTable("music_config/music_config.json");
    if (auto tracks = music.find("music_config"); music.is_object() && tracks != music.end() && tracks->is_object())
        for (const auto& track : *tracks)
            if (track.is_string()) out.emplace(track.get<std::string>(), Kind::Loop);
    // A row without a Music key reads as "none" and is skipped like one that says so. A sound
    // shared by several rows enters the map once.
    for (const char* rel : {"animator/event_animator.json", "animator/texiao_animator.json"})
        for (const auto& row : ShippedRows(rel))
            if (std::string m = row.value("Music", "none"); m != "none") out.emplace(m, Kind::Sound);
    return out;
}

// Decoded samples of one clip at the mixer's format (44.1 kHz, 16-bit, stereo).
struct Pcm {
    std::vector<std::int16_t> samples;  // interleaved left, right
    // Two samples make one frame: 88200 samples are 44100 frames, which is 1.0 second.
    double Seconds() const { return samples.size() / 2.0 / 44100.0; }
    // Scales to -1.0 up to just under 1.0, so 16384 gives 0.5. The frame must be below Frames()
    // and ch 0 or 1, as nothing is checked here.
    float At(std::size_t frame, int ch) const { return samples[frame * 2 + ch] / 32768.0f; }
    std::size_t Frames() const { return samples.size() / 2; }
};

class Clips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come before the audio subsystem starts, because SDL picks its driver then. The
        // dummy driver needs no sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // The opened device may differ from the request. Seconds and At have 44100 Hz, 16 bits and
        // two channels built in, so another format would give wrong lengths and levels.
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, 44100);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override { engine::Files::SetAssetsDir(ShippedAssets()); }
    void TearDown() override {
        // Runs even when an ASSERT has left a test early, so neither the device nor the assets
        // folder carries over to the next test.
        engine::Audio::Install(nullptr);
        engine::Files::SetAssetsDir("");
    }

    static bool Decode(const std::string& path, Pcm& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return false;
        const auto* p = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, so 400 bytes are 200 samples or 100 frames. The samples are copied
        // because the chunk owns its buffer and is freed next.
        out.samples.assign(p, p + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return true;
    }
};

float Rms(const Pcm& pcm) {
    double sum = 0;
    for (std::int16_t s : pcm.samples) sum += (s / 32768.0) * (s / 32768.0);
    // An empty clip divides by 1 instead of 0 and yields 0.
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(pcm.samples.size(), 1)));
}

float Peak(const Pcm& pcm) {
    int peak = 0;
    // Widened to int since -32768 has the magnitude 32768, which 16 bits cannot hold; such a
    // sample gives a peak of exactly 1.0.
    for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0f;
}

// Full scale is 0 dB and half of it about -6 dB. The floor keeps the logarithm finite: pure
// silence gives -180 dB.
float Db(float v) { return 20.0f * std::log10(std::max(v, 1e-9f)); }

}  // namespace

TEST_F(Clips, EveryNamedClipPlaysThroughTheAudioLayer) {
    auto device = std::make_unique<engine::SilentAudio>();
    // Taken before the move hands the device to Audio; the events are read through this reference
    // afterwards.
    engine::SilentAudio& audio = *device;
    engine::Audio::Install(std::move(device));
    for (const auto& [name, kind] : NamedClips()) {
        SCOPED_TRACE(name);
        auto clip = audio.Load("Music/" + name);
        ASSERT_TRUE(clip) << "no clip file for " << name;
        // Effects go out as one-shots. Loops and stings share the music channel and differ just in
        // the loop flag, so "win" is expected with loop=0.
        if (kind == Kind::Sound) {
            audio.PlayOneShot(*clip, 0.8f);
            EXPECT_EQ(audio.Events().back(), "sound Music/" + name + " volume=0.80");
        } else {
            audio.PlayMusic(*clip, kind == Kind::Loop, 0.5f);
            EXPECT_EQ(audio.Events().back(),
                      "music Music/" + name + " loop=" + (kind == Kind::Loop ? "1" : "0") + " volume=0.50");
        }
    }
}

TEST_F(Clips, EveryClipDecodesWithALengthAndLevelForItsUse) {
    struct Expect {
        double minSeconds, maxSeconds;
    };
    // A run lasts about twenty minutes: a track of a minute or more, in
    // sections, is not heard as the same few bars over and over.
    const std::map<Kind, Expect> expect = {
        {Kind::Loop, {60.0, 150.0}}, {Kind::Sting, {1.0, 6.0}}, {Kind::Sound, {0.05, 2.0}}};
    auto named = NamedClips();
    std::set<std::string> files;
    // The stem drops the extension, so scene.ogg and scene.wav would both count as "scene".
    for (const auto& f : std::filesystem::directory_iterator(ShippedAssets() + "/Resources/Music"))
        files.insert(f.path().stem().string());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        auto it = named.find(name);
        ASSERT_NE(it, named.end()) << "nothing plays Music/" << name;
        Pcm pcm;
        ASSERT_TRUE(Decode(engine::Audio::FindClipFile("Music/" + name), pcm)) << Mix_GetError();
        const Expect& e = expect.at(it->second);
        EXPECT_GE(pcm.Seconds(), e.minSeconds);
        EXPECT_LE(pcm.Seconds(), e.maxSeconds);
        // Loops are judged by average level and pass from -19.5 to -16.5 dB. The others are judged
        // by peak, from -2 dB (about 0.79 of full scale) up to 0 dB.
        if (it->second == Kind::Loop) {
            // Tracks sit near one loudness, so switching screens keeps the level.
            EXPECT_NEAR(Db(Rms(pcm)), -18.0f, 1.5f);
        } else {
            // Stings and effects are peak-normalised just under full scale.
            EXPECT_NEAR(Db(Peak(pcm)), -1.0f, 1.0f);
        }
    }
    // The other direction: the loop above finds files that nothing plays, this one finds names
    // without a file.
    for (const auto& [name, kind] : named) EXPECT_TRUE(files.count(name)) << "no file for Music/" << name;
}

TEST_F(Clips, LoopsJoinAndOneShotsStartAndEndInSilence) {
    // A jump larger than this between two neighbouring samples is heard as a click.
    constexpr float kClick = 0.05f;
    for (const auto& [name, kind] : NamedClips()) {
        SCOPED_TRACE(name);
        Pcm pcm;
        ASSERT_TRUE(Decode(engine::Audio::FindClipFile("Music/" + name), pcm));
        ASSERT_GT(pcm.Frames(), 2u);
        std::size_t last = pcm.Frames() - 1;
        for (int ch = 0; ch < 2; ++ch) {
            // A loop plays frame 0 right after its last frame, so those two are neighbours: 0.30
            // followed by 0.33 passes, 0.30 followed by 0.36 fails. The other kinds begin and end
            // against silence, so both ends must lie near zero.
            if (kind == Kind::Loop) {
                EXPECT_NEAR(pcm.At(last, ch), pcm.At(0, ch), kClick) << "channel " << ch;
            } else {
                EXPECT_NEAR(pcm.At(0, ch), 0.0f, kClick) << "channel " << ch;
                EXPECT_NEAR(pcm.At(last, ch), 0.0f, kClick) << "channel " << ch;
            }
        }
    }
}
