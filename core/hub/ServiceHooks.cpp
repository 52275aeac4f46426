// Hands the hub's toast and wait box to the services below it, and the fight's
// end and music to the fight screen (they cannot include the hub).  Runs once, when the program starts.
#include "battle/FightScene.h"
#include "core/hub/SceneMgr.h"
#include "core/state/SceneGameData.h"
#include "services/MusicMgr.h"
#include "services/AdMgr.h"

namespace {

const bool kWired = [] {
    AdMgr::Hub().toast = [](const std::string& text) { SceneMgr::MessageBox3Ui(text); };
    AdMgr::Hub().waitBox = [](const std::string& text) { return SceneMgr::MessageBox4Ui(text); };
    // Until the settlement screen exists a fight's end goes straight back:
    // a loss to the title, a win or a flight to the map it was started from.
    FightScene::Hooks().settle = [](bool, const SceneGameData&, bool isLogin) {
        if (isLogin)
            SceneMgr::LoginScene();
        else
            SceneMgr::MainScene(true);
    };
    FightScene::Hooks().music = [](const std::string& entry, bool loop) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByEntry(entry, loop);
    };
    return true;
}();

}  // namespace
