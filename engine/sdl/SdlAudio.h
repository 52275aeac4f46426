#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include <SDL.h>

#include "engine/platform/Audio.h"

namespace engine {
class SharedLibrary;
}

namespace engine::sdl {

struct MixerApi;

// SDL_mixer behind the audio interface. When no audio device opens (ALSA
// missing, no sound card) it retries with SDL's dummy driver and, failing
// that too, plays nothing: start-up never fails for want of sound, and the
// reason is logged once.  SDL_mixer itself is loaded when the device opens
// (SharedLibrary); without it sound is silent too.
//
// The device may open on a thread of its own (Options::background) while
// the caller goes on; every call that needs it waits for it to be open, so
// what is played does not depend on how long opening took.
class SdlAudio : public Audio {
public:
    static const char* const kLibrary;
    struct Options {
        const char* library = nullptr;  // another name or path than kLibrary
        bool background = false;
    };
    SdlAudio();
    explicit SdlAudio(const Options& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open() const { return Ready(), open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), or "".
    const std::string& DriverName() const { return Ready(), driver_; }

    std::shared_ptr<AudioClip> Load(std::string_view name) override;
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetMusicLoop(bool loop) override;
    bool MusicPlaying() const override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void Update() override;

private:
    void OpenDevice();
    bool TryOpen();
    // Waits for a device opening in the background (called on the owner's thread).
    void Ready() const;

    std::unique_ptr<SharedLibrary> own_;
    SharedLibrary* library_ = nullptr;
    std::shared_ptr<MixerApi> mix_;
    mutable SDL_Thread* opener_ = nullptr;

    bool open_ = false;
    bool initedSubsystem_ = false;
    std::string driver_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::shared_ptr<AudioClip> music_;  // kept alive while it streams
    bool musicWanted_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
};

}  // namespace engine::sdl
