// A component for the run-end driver scripts: loads the tables when the bare
// scene has none, starts a run in the data folder with 20 common, 5 elite
// and 3 boss wins at hero level 12 that has earned two card unlocks, puts
// the last chapter's win node at the front of the queue and opens the map.
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

class RunEndProbe : public engine::Component {
public:
    void Awake() override {
        if (JsonDataMgr::SkillConfig.skill1_config.empty()) JsonDataMgr().Init();
        SceneMgr::ConnectRunViews();
        FileMgr::LoadGame();
        FileMgr::LoadBattleData();
        FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), "h_1");
        GameData& g = *FileMgr::GameData;
        g.CurGameRoundData->common = 20;
        g.CurGameRoundData->elite = 5;
        g.CurGameRoundData->boss = 3;
        g.CurGameRoundData->pass = 2;
        g.HeroData->level = 12;
        if (std::optional<SceneGameData> win = SceneGameDataMgr::SetSceneGameData("win_4", 1))
            g.SceneData->scenes.insert(g.SceneData->scenes.begin(), *win);
        else
            engine::Log::Error("no win node win_4");
    }
    void Start() override { SceneMgr::MainScene(false); }
};

ENGINE_REGISTER_COMPONENT(RunEndProbe);
