#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A clip found by resource name ("Music/scene" -> Resources/Music/scene.ogg or
// .wav). The audio device keeps the decoded data behind `data`.
struct AudioClip {
    std::string name;  // the resource name it was loaded by
    std::string path;  // the file it came from
    std::shared_ptr<void> data;
};

// The sound device. One streamed music track at a time plus any number of
// one-shot sounds mixed over it. Installed once at start-up; a silent
// recording device stands in until then (headless runs and tests).
class Audio {
public:
    virtual ~Audio() = default;

    // Finds and loads a clip by resource name; nothing when no WAV or OGG file
    // of that name exists (logged once per name).
    virtual std::shared_ptr<AudioClip> Load(std::string_view name) = 0;

    // Music: starting a track replaces the playing one.
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMusicLoop(bool loop) = 0;
    virtual bool MusicPlaying() const = 0;

    // A sound played once at a volume (0..1), mixed over everything else.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;

    // Called once per frame by the app (restarts looping tracks, drops
    // finished sounds).
    virtual void Update() {}

    static Audio& Get();
    // Replaces the device (nullptr puts the silent one back).
    static void Install(std::unique_ptr<Audio> device);

    // The file for a resource name, trying .ogg then .wav (and the name as
    // given when it already has an extension); empty when none exists.
    static std::string FindClipFile(std::string_view name);
};

// A sound source as the game's components hold it: a clip, a loop flag and a
// volume, played through the installed device. Play() uses the music stream;
// PlayOneShot() mixes a sound over it.
class SoundSource {
public:
    std::shared_ptr<AudioClip> clip;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);

    bool loop() const { return loop_; }
    void set_loop(bool loop);
    float volume() const { return volume_; }
    void set_volume(float volume);

    // Fully two-dimensional playback; kept for the callers, the mixer plays
    // everything non-positional.
    float spatialBlend = 0.0f;

    ~SoundSource();

private:
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;  // this source owns the music stream
};

}  // namespace engine
