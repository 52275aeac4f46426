/*
 * Fills its sound source from template fields before Awake, which then starts playback if
 * playOnAwake is set and a clip is present.
 */
#include "engine/AudioSource.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Awake() {
    if (playOnAwake && source_.clip) source_.Play();
}

void AudioSource::Fields(FieldReader& f) {
    std::string name;
    // An empty name keeps the current clip.
    if (f("clip", name) && !name.empty()) source_.clip = Audio::Get().Load(name);
    bool loop = false;
    if (f("loop", loop)) source_.set_loop(loop);
    float v = 1;
    if (f("volume", v)) source_.set_volume(v);
    f("playOnAwake", playOnAwake);
    f("spatialBlend", source_.spatialBlend);
}

}  // namespace engine
