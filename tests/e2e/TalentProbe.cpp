// A component for the talent pickers' driver script: loads the tables when
// the bare scene has none, makes a profile of account level 30 with every
// card unlocked, and opens the hero choice over it.
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class TalentProbe : public engine::Component {
public:
    void Awake() override {
        if (JsonDataMgr::SkillConfig.skill1_config.empty()) JsonDataMgr().Init();
        FileMgr::GameData.emplace();
        PlayerData& p = FileMgr::GameData->PlayerData.emplace();
        p.Level = 30;
        p.difficultyLock = 2;
        for (const CardData& c : JsonDataMgr::SkillConfig.card_config) p.Cards[c.Number] = 1;
        FileMgr::GameData->GameGiftData = FileMgr::NewGameGiftData();
    }
    void Start() override { SceneMgr::ChoiceScene(); }
};

ENGINE_REGISTER_COMPONENT(TalentProbe);
