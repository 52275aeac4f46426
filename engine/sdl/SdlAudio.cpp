#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine::sdl {

// The part of SDL_mixer the device calls, bound from the library once it is
// loaded.
struct MixerApi {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;

    bool Bind(SharedLibrary& lib) {
        return lib.Bind(OpenAudio, "Mix_OpenAudio") && lib.Bind(Init, "Mix_Init") &&
               lib.Bind(AllocateChannels, "Mix_AllocateChannels") && lib.Bind(HaltMusic, "Mix_HaltMusic") &&
               lib.Bind(HaltChannel, "Mix_HaltChannel") && lib.Bind(CloseAudio, "Mix_CloseAudio") &&
               lib.Bind(Quit, "Mix_Quit") && lib.Bind(LoadMUS, "Mix_LoadMUS") && lib.Bind(FreeMusic, "Mix_FreeMusic") &&
               lib.Bind(LoadWAV_RW, "Mix_LoadWAV_RW") && lib.Bind(FreeChunk, "Mix_FreeChunk") &&
               lib.Bind(VolumeMusic, "Mix_VolumeMusic") && lib.Bind(PlayMusic, "Mix_PlayMusic") &&
               lib.Bind(PlayingMusic, "Mix_PlayingMusic") && lib.Bind(Playing, "Mix_Playing") &&
               lib.Bind(Volume, "Mix_Volume") && lib.Bind(PlayChannelTimed, "Mix_PlayChannelTimed");
    }
};

namespace {

constexpr int kChannels = 16;
constexpr int kMaxChannels = 32;

// Decoded forms of one clip: a stream for music, a chunk for one-shots,
// each made on first use.
struct MixData {
    std::string path;
    // Set once something is decoded; shared, since a clip may outlive the device.
    std::shared_ptr<const MixerApi> mix;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    bool musicFailed = false;
    bool chunkFailed = false;
    ~MixData() {
        if (music) mix->FreeMusic(music);
        if (chunk) mix->FreeChunk(chunk);
    }
};

// The cast is unchecked: clip.data must hold the MixData that Load puts there, or be empty, which
// gives null.
MixData* Data(const AudioClip& clip) { return static_cast<MixData*>(clip.data.get()); }

// Clamps to 0..1 and rounds to the mixer's 0..128 scale: 0.7 gives 89.6 + 0.5, cut to 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

const char* const SdlAudio::kLibrary = "libSDL2_mixer-2.0.so.0";

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(const Options& options) {
    if (options.library) {
        own_ = std::make_unique<SharedLibrary>(options.library, "sound");
        library_ = own_.get();
    } else {
        static SharedLibrary shared(kLibrary, "sound");
        library_ = &shared;
    }
    // Started here, finished on its own thread while the caller goes on (a
    // window coming up); whatever needs the device waits for it first.  An
    // SDL thread, so SDL frees what it keeps per thread (its error text).
    if (options.background) {
        opener_ = SDL_CreateThread(
            [](void* self) {
                static_cast<SdlAudio*>(self)->OpenDevice();
                return 0;
            },
            "audio open", this);
    }
    if (!opener_) OpenDevice();
}

void SdlAudio::Ready() const {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

void SdlAudio::OpenDevice() {
    auto api = std::make_shared<MixerApi>();
    if (!library_->Load() || !api->Bind(*library_)) {
        Log::Info("no sound mixer (" + library_->Error() + "); sound is silent");
        return;
    }
    mix_ = std::move(api);
    if (!TryOpen()) {
        // The usual case on a machine without a sound card: the default
        // driver fails, the dummy one mixes into nothing.
        std::string first = SDL_GetError();
        if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
        // A hint rather than the environment: this may run beside the frame.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (TryOpen()) {
            Log::Info("no audio device (" + first + "); sound is silent");
        } else {
            Log::Info("audio unavailable (" + first + "; " + SDL_GetError() + "); sound is silent");
            if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            initedSubsystem_ = false;
        }
    }
}

bool SdlAudio::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initedSubsystem_ = true;
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    mix_->Init(MIX_INIT_OGG);
    mix_->AllocateChannels(kChannels);
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    open_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    Ready();
    if (open_) {
        mix_->HaltMusic();
        mix_->HaltChannel(-1);
        music_.reset();
        clips_.clear();  // frees the decoded data while the mixer is open
        mix_->CloseAudio();
        mix_->Quit();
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
    musicWanted_ = true;
    musicLoop_ = loop;
    musicVolume_ = volume;
    music_ = clips_.count(clip.name) ? clips_[clip.name] : nullptr;
    Ready();
    if (!open_) return;
    MixData* d = Data(clip);
    if (!d) return;
    if (!d->music && !d->musicFailed) {
        d->mix = mix_;
        d->music = mix_->LoadMUS(d->path.c_str());
        if (!d->music) {
            d->musicFailed = true;
            Log::Error("cannot decode music " + clip.name + ": " + Mix_GetError());
        }
    }
    mix_->HaltMusic();
    if (!d->music) return;
    mix_->VolumeMusic(MixVolume(volume));
    if (mix_->PlayMusic(d->music, loop ? -1 : 0) != 0) Log::Error(std::string("cannot play music: ") + Mix_GetError());
}

void SdlAudio::StopMusic() {
    musicWanted_ = false;
    Ready();
    if (open_) mix_->HaltMusic();
    music_.reset();
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    Ready();
    if (open_) mix_->VolumeMusic(MixVolume(volume));
}

void SdlAudio::SetMusicLoop(bool loop) {
    // A track started once keeps its loop count; Update() restarts it when
    // looping was switched on while it played.
    musicLoop_ = loop;
}

bool SdlAudio::MusicPlaying() const {
    if (!musicWanted_) return false;
    Ready();
    if (!open_) return true;  // silent: the track "plays" until stopped
    return mix_->PlayingMusic() != 0 || musicLoop_;
}

void SdlAudio::Update() {
    if (!musicWanted_ || !musicLoop_ || !music_) return;
    Ready();
    if (!open_ || mix_->PlayingMusic()) return;
    MixData* d = Data(*music_);
    if (d && d->music) mix_->PlayMusic(d->music, -1);
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume) {
    Ready();
    if (!open_) return;
    MixData* d = Data(clip);
    if (!d) return;
    if (!d->chunk && !d->chunkFailed) {
        d->mix = mix_;
        d->chunk = mix_->LoadWAV_RW(SDL_RWFromFile(d->path.c_str(), "rb"), 1);
        if (!d->chunk) {
            d->chunkFailed = true;
            Log::Error("cannot decode sound " + clip.name + ": " + Mix_GetError());
        }
    }
    if (!d->chunk) return;
    // Pick a free channel first so its volume is set before it starts.
    int channels = mix_->AllocateChannels(-1);
    int free = -1;
    for (int i = 0; i < channels && free < 0; ++i)
        if (!mix_->Playing(i)) free = i;
    if (free < 0 && channels < kMaxChannels) {
        mix_->AllocateChannels(channels + 8);
        free = channels;
    }
    if (free < 0) return;  // everything busy: drop the sound
    mix_->Volume(free, MixVolume(volume));
    mix_->PlayChannelTimed(free, d->chunk, 0, -1);
}

}  // namespace engine::sdl
