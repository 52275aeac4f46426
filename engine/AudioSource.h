#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/platform/Audio.h"

namespace engine {

// A sound source on an object: a clip, a loop flag and a volume (0..1),
// played through the installed audio device (engine/platform/Audio.h).
// Play() streams the clip as the music track; PlayOneShot mixes a sound over
// it. Templates may give "clip" (a resource name such as "Music/scene"),
// "loop", "volume", "playOnAwake" and "spatialBlend".
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip() const { return source_.clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { source_.clip = std::move(clip); }

    void Play() { source_.Play(); }
    void Stop() { source_.Stop(); }
    bool isPlaying() const { return source_.IsPlaying(); }
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f) {
        source_.PlayOneShot(shot, volumeScale);
    }

    bool loop() const { return source_.loop(); }
    void SetLoop(bool loop) { source_.set_loop(loop); }
    float volume() const { return source_.volume(); }
    void SetVolume(float volume) { source_.set_volume(volume); }
    // 0 = fully two-dimensional (everything plays that way here).
    float spatialBlend() const { return source_.spatialBlend; }
    void SetSpatialBlend(float blend) { source_.spatialBlend = blend; }

    bool playOnAwake = false;

    void Awake() override;
    void OnDestroy() override { source_.Stop(); }
    void Fields(FieldReader& f) override;

private:
    SoundSource source_;
};

}  // namespace engine
