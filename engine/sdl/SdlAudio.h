#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/platform/Audio.h"

namespace engine::sdl {

// SDL_mixer behind the audio interface. When no audio device opens (ALSA
// missing, no sound card) it retries with SDL's dummy driver and, failing
// that too, plays nothing: start-up never fails for want of sound, and the
// reason is logged once.
class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), or "".
    const std::string& DriverName() const { return driver_; }

    std::shared_ptr<AudioClip> Load(std::string_view name) override;
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetMusicLoop(bool loop) override;
    bool MusicPlaying() const override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void Update() override;

private:
    bool TryOpen();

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
