/*
 * Stands in for a sound device by keeping the music state in fields and appending one text line
 * per playback request. Load still searches for the clip's file, so PlayMusic and PlayOneShot are
 * given clips that exist on disk when these come from it.
 */
#include "engine/platform/SilentAudio.h"

#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {
std::string Volume(float v) {
    char buf[32];
    // Two fixed decimals keep the event lines comparable as text: 0.5 becomes "0.50".
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

std::shared_ptr<AudioClip> SilentAudio::Load(std::string_view name) {
    std::string path = FindClipFile(name);
    if (path.empty()) {
        // The set's insert reports whether the name is new, so a clip asked for repeatedly is
        // logged as missing once.
        if (reportedMissing_.insert(std::string(name)).second)
            Log::Info("audio clip not found: " + std::string(name));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->path = path;
    return clip;
}

void SilentAudio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    music_ = clip.name;
    loop_ = loop;
    volume_ = volume;
    playing_ = true;
    events_.push_back("music " + clip.name + " loop=" + (loop ? "1" : "0") + " volume=" + Volume(volume));
}

void SilentAudio::StopMusic() {
    // The name, loop flag and volume stay as they were, so MusicName() still tells what played
    // last.
    playing_ = false;
    events_.push_back("stop");
}

void SilentAudio::SetMusicVolume(float volume) {
    volume_ = volume;
    events_.push_back("volume " + Volume(volume));
}

void SilentAudio::SetMusicLoop(bool loop) {
    loop_ = loop;
    events_.push_back(std::string("loop ") + (loop ? "1" : "0"));
}

void SilentAudio::PlayOneShot(const AudioClip& clip, float volume) {
    events_.push_back("sound " + clip.name + " volume=" + Volume(volume));
}

}  // namespace engine
