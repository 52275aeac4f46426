#pragma once
// The game's music and sound: one looping track on the music channel, which
// switches only when a different track is asked for, and one-shot effects on
// a non-positional effects channel.  Clips are found by name under "Music/";
// both volumes come from the profile (musicVolume, audioVolume).
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioSource.h"
#include "engine/Component.h"

class MusicMgr : public engine::Component {
public:
    // The instance.  When the scene has none (a bare test scene), one is
    // made on a root object "MusicMgr" of the active scene; nothing without
    // a scene.
    static MusicMgr* GetMe();

    engine::AudioSource* audiosource = nullptr;  // the music channel
    engine::AudioSource* _sfxSource = nullptr;   // the effects channel

    // Starts "Music/<name>" on the music channel unless <name> is the track
    // last started (then the playing track goes on, whatever loop says).
    // A missing clip silences the channel and still counts as the track.
    void PlayMusicByName(std::string_view name, bool loop);
    // The same with a name that may be absent (a music-table entry that does
    // not exist): the channel plays nothing and the track becomes none.
    void PlayMusicByName(const std::string* name, bool loop);
    // The music-table entry's track ("scene1", "battle3", ...).
    void PlayMusicByEntry(std::string_view entry, bool loop);

    // "Music/<name>" once on the effects channel at the profile's effects
    // volume; nothing when the clip does not exist.
    void PlayAudioByName(std::string_view name);

    // The music channel's volume becomes the profile's music volume.
    void Refresh();

    // The track last started: "" at first, none after an absent table entry.
    const std::optional<std::string>& CurBg() const { return _curBg; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SwitchTo(std::shared_ptr<engine::AudioClip> clip, std::optional<std::string> name, bool loop);

    static inline engine::Handle<MusicMgr> _instance;
    std::optional<std::string> _curBg = std::string();
};
