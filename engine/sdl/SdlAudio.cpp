/*
 * Plays music and short sounds through SDL_mixer and carries on silently when no audio device
 * opens. Load hands out one shared clip per name without decoding it; PlayMusic and PlayOneShot
 * decode on first use into the MixData attached to the clip. The wanted track and its loop flag
 * are recorded even when silent. Update must keep being called, because it restarts a track whose
 * looping was switched on after it began.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 16;
constexpr int kMaxChannels = 32;

// Decoded forms of one clip: a stream for music, a chunk for one-shots,
// each made on first use.
struct MixData {
    std::string path;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    // A failed decode is remembered, so the file is tried and the error logged once rather than at
    // each play.
    bool musicFailed = false;
    bool chunkFailed = false;
    ~MixData() {
        if (music) Mix_FreeMusic(music);
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// The cast is unchecked: clip.data must hold the MixData that Load puts there, or be empty, which
// gives null.
MixData* Data(const AudioClip& clip) { return static_cast<MixData*>(clip.data.get()); }

// Clamps to 0..1 and rounds to the mixer's 0..128 scale: 0.7 gives 89.6 + 0.5, cut to 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudio::SdlAudio() {
    if (!TryOpen()) {
        // The usual case on a machine without a sound card: the default
        // driver fails, the dummy one mixes into nothing.
        std::string first = SDL_GetError();
        // TryOpen can fail with the subsystem already up. It has to go down first, or the next
        // init would keep the current driver and ignore the variable set below.
        if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (TryOpen()) {
            Log::Info("no audio device (" + first + "); sound is silent");
        } else {
            Log::Info("audio unavailable (" + first + "; " + SDL_GetError() + "); sound is silent");
            if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            initedSubsystem_ = false;
        }
    }
}

// On failure initedSubsystem_ tells the caller whether there is still a subsystem to shut down.
bool SdlAudio::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initedSubsystem_ = true;
    // A buffer of 1024 frames at 44100 Hz adds about 23 ms of delay.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    open_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        // music_ shares ownership of its clip, so it is dropped too; otherwise clearing the map
        // would not free that track.
        music_.reset();
        clips_.clear();  // frees the decoded data while the mixer is open
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::Load(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string path = FindClipFile(name);
    if (path.empty()) {
        // insert reports true only for a new name, so a missing clip is logged once, though the
        // search runs again on each request.
        if (reportedMissing_.insert(std::string(name)).second)
            Log::Info("audio clip not found: " + std::string(name));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->path = path;
    auto data = std::make_shared<MixData>();
    data->path = path;
    clip->data = data;
    clips_.emplace(clip->name, clip);
    return clip;
}

void SdlAudio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    // Recorded before the open_ check, so MusicPlaying also answers for a silent run.
    musicWanted_ = true;
    musicLoop_ = loop;
    musicVolume_ = volume;
    music_ = clips_.count(clip.name) ? clips_[clip.name] : nullptr;
    if (!open_) return;
    MixData* d = Data(clip);
    if (!d) return;
    if (!d->music && !d->musicFailed) {
        d->music = Mix_LoadMUS(d->path.c_str());
        if (!d->music) {
            d->musicFailed = true;
            Log::Error("cannot decode music " + clip.name + ": " + Mix_GetError());
        }
    }
    // Halted even when the new track failed to decode, so the previous one does not play on in its
    // place.
    Mix_HaltMusic();
    if (!d->music) return;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(d->music, loop ? -1 : 0) != 0) Log::Error(std::string("cannot play music: ") + Mix_GetError());
}

void SdlAudio::StopMusic() {
    musicWanted_ = false;
    if (open_) Mix_HaltMusic();
    music_.reset();
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudio::SetMusicLoop(bool loop) {
    // A track started once keeps its loop count; Update() restarts it when
    // looping was switched on while it played.
    musicLoop_ = loop;
}

bool SdlAudio::MusicPlaying() const {
    if (!musicWanted_) return false;
    if (!open_) return true;  // silent: the track "plays" until stopped
    // A looping track counts as playing in the gap between its end and the restart in Update.
    return Mix_PlayingMusic() != 0 || musicLoop_;
}

void SdlAudio::Update() {
    if (!open_ || !musicWanted_ || !musicLoop_ || !music_) return;
    if (Mix_PlayingMusic()) return;
    MixData* d = Data(*music_);
    // A track that never decoded has no music here and is not retried each frame.
    if (d && d->music) Mix_PlayMusic(d->music, -1);
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!open_) return;
    MixData* d = Data(clip);
    if (!d) return;
    if (!d->chunk && !d->chunkFailed) {
        d->chunk = Mix_LoadWAV(d->path.c_str());
        if (!d->chunk) {
            d->chunkFailed = true;
            Log::Error("cannot decode sound " + clip.name + ": " + Mix_GetError());
        }
    }
    if (!d->chunk) return;
    // Pick a free channel first so its volume is set before it starts.
    int channels = Mix_AllocateChannels(-1);
    int free = -1;
    for (int i = 0; i < channels && free < 0; ++i)
        if (!Mix_Playing(i)) free = i;
    // The pool grows by eight, 16 to 24 to 32. The first new channel has the old count as its
    // index.
    if (free < 0 && channels < kMaxChannels) {
        Mix_AllocateChannels(channels + 8);
        free = channels;
    }
    if (free < 0) return;  // everything busy: drop the sound
    // Set on the channel, not the chunk, since the same chunk may be sounding elsewhere at another
    // volume.
    Mix_Volume(free, MixVolume(volume));
    Mix_PlayChannel(free, d->chunk, 0);
}

}  // namespace engine::sdl
