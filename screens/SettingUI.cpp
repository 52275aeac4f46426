/*
 * Lets the player set the effect and music volumes. Awake finds both sliders, gives each a
 * percentage label and loads the stored volumes from the player data. Moving a slider changes only
 * its label; the volumes are written back in Exit, which then refreshes MusicMgr and destroys the
 * panel.
 */
#include "screens/SettingUI.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "screens/UiFind.h"
#include "services/MusicMgr.h"

namespace {
// Rounds to the nearest whole percent, so 0.456 reads "46%".
std::string Percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
}  // namespace

void SettingUI::Awake() {
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/close big", [this] { Exit(); });
    _audio = ui::Find<engine::Slider>(go, "center/Image/effect");
    _music = ui::Find<engine::Slider>(go, "center/Image/music");
    // Each slider shows its value as a percentage beside it.
    for (auto [slider, label] : {std::pair{_audio.get(), "center/Image/effect value"},
                                 std::pair{_music.get(), "center/Image/music value"}}) {
        if (!slider) continue;
        // Older C++ standards do not let a lambda capture a structured binding, so the label is
        // copied to a plain variable.
        const char* path = label;
        slider->onValueChanged.AddListener([go, path](float v) { ui::SetText(go, path, Percent(v)); });
    }
    if (FileMgr::GameData && FileMgr::GameData->PlayerData) {
        const PlayerData& player = *FileMgr::GameData->PlayerData;
        if (_audio) _audio->SetValueWithoutNotify(player.audioVolume);
        if (_music) _music->SetValueWithoutNotify(player.musicVolume);
    }
    // Setting a value without notifying skips the listeners above, so the first label texts are
    // written here.
    if (_audio) ui::SetText(go, "center/Image/effect value", Percent(_audio->value()));
    if (_music) ui::SetText(go, "center/Image/music value", Percent(_music->value()));
}

void SettingUI::Exit() {
    if (FileMgr::GameData && FileMgr::GameData->PlayerData) {
        PlayerData& player = *FileMgr::GameData->PlayerData;
        if (_audio) player.audioVolume = _audio->value();
        if (_music) player.musicVolume = _music->value();
    }
    // Must follow the writes above, so that the refresh finds the new volumes in the player data.
    if (MusicMgr* music = MusicMgr::GetMe()) music->Refresh();
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(SettingUI);
