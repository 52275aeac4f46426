#include "screens/SettingUI.h"

#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "screens/UiFind.h"
#include "services/MusicMgr.h"

void SettingUI::Awake() {
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/close big", [this] { Exit(); });
    _audio = ui::Find<engine::Slider>(go, "center/Image/effect");
    _music = ui::Find<engine::Slider>(go, "center/Image/music");
    if (!FileMgr::GameData || !FileMgr::GameData->PlayerData) return;
    const PlayerData& player = *FileMgr::GameData->PlayerData;
    if (_audio) _audio->SetValueWithoutNotify(player.audioVolume);
    if (_music) _music->SetValueWithoutNotify(player.musicVolume);
}

void SettingUI::Exit() {
    if (FileMgr::GameData && FileMgr::GameData->PlayerData) {
        PlayerData& player = *FileMgr::GameData->PlayerData;
        if (_audio) player.audioVolume = _audio->value();
        if (_music) player.musicVolume = _music->value();
    }
    if (MusicMgr* music = MusicMgr::GetMe()) music->Refresh();
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(SettingUI);
