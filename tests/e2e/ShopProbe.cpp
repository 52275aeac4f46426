// A component for the shop and backpack driver scripts: starts a run on an
// empty data folder as the hero choice does, gives it gold, two copies of a
// hand card that can be raised, a card for an empty hand slot and a
// one-handed weapon, opens the map, and names the node cards after their
// slots ("xuanxiang", "xuanxiang (1)", ...) so that a script can enter any.
#include <string>

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/EquipMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

class ShopProbe : public engine::Component {
public:
    void Start() override {
        if (JsonDataMgr::SkillConfig.skill1_config.empty()) JsonDataMgr().Init();
        SceneMgr::ConnectRunViews();  // as the start-up does
        FileMgr::NewGameData();
        FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), JsonDataMgr::RoleConfig.hero_config.front().Name);
        FileMgr::GameData->CurGameRoundData->Gold = 300;
        BackpackData& bag = *FileMgr::GameData->BackpackData;
        for (auto& hand : bag.curSkills) {
            if (!hand || hand->Level != 1 || hand->Number.size() < 2) continue;
            const std::string next = hand->Number.substr(0, hand->Number.size() - 1) + "2";
            if (!JsonDataMgr::GetSkillDataByName(next)) continue;
            FileMgr::AddCard(*hand);
            FileMgr::AddCard(*hand);
            break;
        }
        bag.curSkills[6].reset();
        for (const CardData& row : JsonDataMgr::SkillConfig.card_config) {
            const SkillData* skill = JsonDataMgr::GetSkillDataByName(row.Skill);
            if (skill && !bag.cards.contains(skill->Number)) {
                FileMgr::AddCard(*skill);
                break;
            }
        }
        for (const EquipData& row : JsonDataMgr::EquipConfig.weapon_config) {
            if (row.Type != int(EquipType::onehand)) continue;
            if (std::optional<EquipProperty> piece = EquipMgr::GetEquipByName(row.Number, 0)) FileMgr::AddEquip(*piece);
            break;
        }
        SceneMgr::MainScene(false);
        if (engine::GameObject* row = engine::GameObject::Find("Canvas/main scene/sceneUI")) {
            int k = 0;
            for (engine::GameObject* card : row->Children())
                if (k++ > 0) card->name = "xuanxiang (" + std::to_string(k - 1) + ")";
        }
    }
};

ENGINE_REGISTER_COMPONENT(ShopProbe);
