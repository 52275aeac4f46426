/*
 * Keeps the installed sound device and lets several sources share its one music stream. Play()
 * makes a source the owner in g_musicOwner; Stop() and the setters reach the device only while
 * their source still owns the stream. One-shots need no ownership.
 */
#include "engine/platform/Audio.h"

#include <algorithm>

#include "engine/Template.h"
#include "engine/platform/SilentAudio.h"

namespace engine {
namespace {

std::unique_ptr<Audio>& Device() {
    static std::unique_ptr<Audio> device;
    if (!device) device = std::make_unique<SilentAudio>();
    return device;
}

// The source whose Play() started the music stream.
const SoundSource* g_musicOwner = nullptr;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Audio& Audio::Get() { return *Device(); }

void Audio::Install(std::unique_ptr<Audio> device) {
    // Sources that played on the old device keep playing_ set; without an owner they no longer
    // count as playing.
    g_musicOwner = nullptr;
    Device() = device ? std::move(device) : std::make_unique<SilentAudio>();
}

std::string Audio::FindClipFile(std::string_view name) {
    // The resource folders (search folders first); a name with its own
    // extension is taken as given.
    std::string file = Resources::FileFor(name, {".ogg", ".wav", ".OGG", ".WAV"});
    if (file.empty()) {
        auto dot = name.rfind('.');
        // The dot must come after the last slash: "v1.2/scene" has no extension, "scene.ogg" has
        // one.
        if (dot != std::string_view::npos && name.find('/', dot) == std::string_view::npos)
            file = Resources::FileFor(name, {""});
    }
    return file;
}

void SoundSource::Play() {
    Audio& audio = Audio::Get();
    if (!clip) {
        // No clip: the stream falls silent, as a source with nothing set would.
        if (g_musicOwner == this) audio.StopMusic();
        g_musicOwner = this;
        playing_ = false;
        return;
    }
    g_musicOwner = this;
    playing_ = true;
    audio.PlayMusic(*clip, loop_, volume_);
}

void SoundSource::Stop() {
    // A source displaced by another's Play() must not cut off the newer track, so it only clears
    // its own flag.
    if (g_musicOwner == this) {
        if (playing_) Audio::Get().StopMusic();
        g_musicOwner = nullptr;
    }
    playing_ = false;
}

bool SoundSource::IsPlaying() const {
    return playing_ && g_musicOwner == this && Audio::Get().MusicPlaying();
}

void SoundSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    // The scale is clamped first: volume 0.5 with scale 3 plays at 0.5, not 1.
    Audio::Get().PlayOneShot(*shot, Clamp01(volume_ * Clamp01(volumeScale)));
}

void SoundSource::set_loop(bool loop) {
    loop_ = loop;
    if (playing_ && g_musicOwner == this) Audio::Get().SetMusicLoop(loop);
}

void SoundSource::set_volume(float volume) {
    volume_ = Clamp01(volume);
    if (playing_ && g_musicOwner == this) Audio::Get().SetMusicVolume(volume_);
}

// Stop() also clears g_musicOwner, which would otherwise point at a destroyed source.
SoundSource::~SoundSource() { Stop(); }

}  // namespace engine
