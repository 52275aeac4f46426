#include "services/MusicMgr.h"

#include <cmath>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/Audio.h"

ENGINE_REGISTER_COMPONENT(MusicMgr);

namespace {

const std::string kFolder = "Music/";

// A volume from the profile; nothing without one.  A value that is not a
// number plays silently rather than reaching the mixer.
std::optional<float> ProfileVolume(float PlayerData::*field) {
    if (!FileMgr::GameData || !FileMgr::GameData->PlayerData) return std::nullopt;
    float v = (*FileMgr::GameData->PlayerData).*field;
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

MusicMgr* MusicMgr::GetMe() {
    if (MusicMgr* me = _instance.get()) return me;
    if (!engine::Scene::Active()) return nullptr;
    engine::GameObject* obj = engine::GameObject::Create("MusicMgr");
    return obj->AddComponent<MusicMgr>();  // Awake makes it the instance
}

void MusicMgr::Awake() {
    audiosource = gameObject()->AddComponent<engine::AudioSource>();
    _sfxSource = gameObject()->AddComponent<engine::AudioSource>();
    _sfxSource->SetSpatialBlend(0.0f);
    engine::DontDestroyOnLoad(gameObject());
    if (!_instance) _instance = this;
}

void MusicMgr::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void MusicMgr::PlayMusicByName(std::string_view name, bool loop) {
    if (_curBg && *_curBg == name) return;
    SwitchTo(engine::Audio::Get().Load(kFolder + std::string(name)), std::string(name), loop);
}

void MusicMgr::PlayMusicByName(const std::string* name, bool loop) {
    if (name) {
        PlayMusicByName(std::string_view(*name), loop);
        return;
    }
    if (!_curBg) return;
    SwitchTo(nullptr, std::nullopt, loop);
}

void MusicMgr::PlayMusicByEntry(std::string_view entry, bool loop) {
    const std::string* track = JsonDataMgr::GetMusicDataByNumber(entry);
    if (!track) engine::Log::Info("music table has no entry " + std::string(entry));
    PlayMusicByName(track, loop);
}

void MusicMgr::SwitchTo(std::shared_ptr<engine::AudioClip> clip, std::optional<std::string> name, bool loop) {
    if (!audiosource) return;
    if (audiosource->isPlaying()) audiosource->Stop();
    audiosource->SetClip(std::move(clip));
    // Loop flag and volume before the track starts, so a one-time track never
    // begins as a loop and nothing plays a moment at the old volume.
    audiosource->SetLoop(loop);
    Refresh();
    audiosource->Play();
    _curBg = std::move(name);
}

void MusicMgr::PlayAudioByName(std::string_view name) {
    if (!_sfxSource) return;
    std::shared_ptr<engine::AudioClip> clip = engine::Audio::Get().Load(kFolder + std::string(name));
    if (!clip) return;
    _sfxSource->PlayOneShot(clip, ProfileVolume(&PlayerData::audioVolume).value_or(1.0f));
}

void MusicMgr::Refresh() {
    if (!audiosource) return;
    if (std::optional<float> v = ProfileVolume(&PlayerData::musicVolume)) audiosource->SetVolume(*v);
}
