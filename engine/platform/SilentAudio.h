#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

namespace engine {

// Plays nothing and writes down what it was asked to play: the device of
// headless runs and tests. Clips are still looked up on disk, so a missing
// clip behaves as it does with sound.
class SilentAudio : public Audio {
public:
    std::shared_ptr<AudioClip> Load(std::string_view name) override;
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetMusicLoop(bool loop) override;
    bool MusicPlaying() const override { return playing_; }
    void PlayOneShot(const AudioClip& clip, float volume) override;

    // One line per request: "music Music/scene loop=1 volume=0.50",
    // "stop", "volume 0.30", "loop 0", "sound Music/upgrade volume=0.80".
    const std::vector<std::string>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    const std::string& MusicName() const { return music_; }
    bool MusicLoop() const { return loop_; }
    float MusicVolume() const { return volume_; }

private:
    std::vector<std::string> events_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::string music_;
    bool playing_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
