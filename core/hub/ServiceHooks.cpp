// Hands the hub's toast and wait box to the services below it, and the music
// player to the fight screen.  Runs once, when the program starts.
#include "battle/FightScene.h"
#include "core/hub/SceneMgr.h"
#include "services/MusicMgr.h"
#include "services/AdMgr.h"

namespace {

const bool kWired = [] {
    AdMgr::Hub().toast = [](const std::string& text) { SceneMgr::MessageBox3Ui(text); };
    AdMgr::Hub().waitBox = [](const std::string& text) { return SceneMgr::MessageBox4Ui(text); };
    FightScene::Hooks().music = [](const std::string& entry, bool loop) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByEntry(entry, loop);
    };
    return true;
}();

}  // namespace
