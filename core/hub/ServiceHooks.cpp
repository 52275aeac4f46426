// Hands the hub's toast and wait box to the services below it, its title and
// run views to the start-up, and the music player to the fight screen.  Runs once, when the program starts.
#include "battle/FightScene.h"
#include "core/config/SkillRecords.h"
#include "core/hub/SceneMgr.h"
#include "core/startup/GameMgr.h"
#include "screens/Card1UI.h"
#include "core/state/EquipProperty.h"
#include "services/MusicMgr.h"
#include "services/AdMgr.h"
#include "services/AndroidCall.h"
#include "engine/platform/Gallery.h"

namespace {

const bool kWired = [] {
    GameMgr::Hub().connectRunViews = [] { SceneMgr::ConnectRunViews(); };
    GameMgr::Hub().title = [] { SceneMgr::LoginScene(); };
    AdMgr::Hub().toast = [](const std::string& text) { SceneMgr::MessageBox3Ui(text); };
    AdMgr::Hub().waitBox = [](const std::string& text) { return SceneMgr::MessageBox4Ui(text); };
    FightScene::Hooks().music = [](const std::string& entry, bool loop) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByEntry(entry, loop);
    };
    FightScene::Hooks().track = [](const std::string& name, bool loop) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByName(std::string_view(name), loop);
    };
    // The host's granted permission opens its screen; the desktop gallery's
    // picker is the game's own list.
    AndroidCall::HubCallback() = [](const std::string& key) { SceneMgr::Callback(key); };
    engine::FolderGallery::SetChooser(
        [](const std::vector<std::string>& paths, std::function<void(const std::string&)> picked) {
            SceneMgr::ImagePickerUi(paths, std::move(picked));
        });
    FightScene::Hooks().cardUi = [](engine::GameObject* slot, const SkillData& card) {
        BackCard c;
        c.SkillData = card;
        c.Count = 1;
        return SceneMgr::CardUI(slot, c);
    };
    FightScene::Hooks().equipUi = [](engine::GameObject* slot, const EquipProperty& piece) {
        return SceneMgr::EquipUI(slot, piece);
    };
    FightScene::Hooks().popupOpen = [] { return SceneMgr::SingleDesUi.alive(); };
    FightScene::Hooks().cardDrag = [](engine::GameObject* card, bool dragged) {
        if (Card1UI* face = card ? card->GetComponent<Card1UI>() : nullptr) face->isDrag = dragged;
    };
    FightScene::Hooks().pointUi = [](engine::GameObject* card) { return SceneMgr::PointUI(card); };
    FightScene::Hooks().autoFightUi = [] { SceneMgr::AutoFightUi(); };
    FightScene::Hooks().toast = [](const std::string& text) { SceneMgr::MessageBox3Ui(text); };
    return true;
}();

}  // namespace
