#include "screens/EventSceneUI.h"

#include <cmath>

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/EquipMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "screens/MainScene.h"
#include "screens/NodeRun.h"
#include "screens/UiFind.h"

void EventSceneUI::UpdateUi(const SceneGameData& data) {
    _data = data;
    WireChoices({[this] { OnButton1(); }, [this] { OnButton2(); }, [this] { OnButton3(); }, [this] { OnButton4(); }});
    Init();
}

void EventSceneUI::Init() {
    _endNum = 0;
    _buttonNum = 0;
    _event = NodeRow(JsonDataMgr::GetEventDataConfigByName(_data.scene), "event", _data.scene);
    if (!_event) {
        for (int n = 1; n <= 4; ++n) ShowChoice(n, false);
        return;
    }
    const EventConfigData* row = &*_event;
    SetText(row->Des2);
    const ChooseData* choices[] = {&row->Choose1, &row->Choose2, &row->Choose3, &row->Choose4};
    for (int n = 1; n <= 4; ++n) {
        SetChoiceText(n, choices[n - 1]->Des);
        ShowChoice(n, false);
    }
    if (row->Choose_num >= 1 && row->Choose_num <= 4)
        for (int n = 1; n <= row->Choose_num; ++n) ShowChoice(n, true);
    for (int n = 1; n <= 4; ++n) SetChoiceCost(n, GetCostStr(choices[n - 1]->Cost_type, choices[n - 1]->Cost_num));
    ShowPicture(row->Pic2);
}

std::string EventSceneUI::GetCostStr(const std::string& type, float num) {
    if (num == 0) return "";
    const char* label = "体力消耗";
    float amount = num;
    if (type == "Hp") {
        label = "生命值消耗";
    } else if (type == "Gold") {
        label = "金币消耗";
    } else if (type == "Goldper") {
        label = "金币消耗";
        amount = FileMgr::GetGold() * num;
    } else if (type == "Strength") {
        label = "力量损失";
    } else if (type == "Agility") {
        label = "敏捷损失";
    } else if (type == "Intellect") {
        label = "智力损失";
    } else if (type == "Luck") {
        label = "幸运损失";
    } else if (type == "Weapon_lose") {
        label = "装备丢失";
    }
    return std::string("(") + label + ":" + std::to_string(static_cast<long long>(std::trunc(amount))) + ")";
}

void EventSceneUI::OnButton1() {
    if (_event) DealEvent(_event->Choose1, 1);
}
void EventSceneUI::OnButton2() {
    if (_event) DealEvent(_event->Choose2, 2);
}
void EventSceneUI::OnButton3() {
    if (_event) DealEvent(_event->Choose3, 3);
}
void EventSceneUI::OnButton4() {
    if (_event) DealEvent(_event->Choose4, 4);
}

void EventSceneUI::DealEvent(const ChooseData& data, int buttonNum) {
    _buttonNum = buttonNum;
    const std::string& type = data.Cost_type;
    if (type == "Hp") {
        if (noderun::CurHp() < data.Cost_num) {
            engine::Log::Info("生命值不足!无法触发事件");
            return;
        }
        FileMgr::AddCurHp(-data.Cost_num);
    } else if (type == "Gold") {
        if (FileMgr::GetGold() < data.Cost_num) {
            engine::Log::Info("金币不足!无法触发事件");
            return;
        }
        float gold = -data.Cost_num;
        FileMgr::AddGold(gold);
    } else if (type == "Goldper") {
        float gold = -(FileMgr::GetGold() * data.Cost_num);
        FileMgr::AddGold(gold);
    } else if (type == "Weapon_lose") {
        const int k = engine::Random::Range(0, static_cast<int>(std::floor(data.Cost_num)));
        auto& g = FileMgr::GameData;
        for (int i = 0; i < k && g && g->BackpackData; ++i) {
            auto& bag = g->BackpackData->equips;
            if (bag.empty()) break;
            bag.erase(bag.begin() + engine::Random::Range(0, static_cast<int>(bag.size())));
        }
    } else if (type == "Strength" || type == "Agility" || type == "Intellect" || type == "Luck") {
        if (EventProperty* gains = noderun::Gains()) {
            float& stat = type == "Strength"  ? gains->Strength
                          : type == "Agility" ? gains->Agility
                          : type == "Intellect" ? gains->Intellect
                                                : gains->Luck;
            stat += data.Cost_num;
        }
    }
    DealResult(data);
}

void EventSceneUI::DealResult(const ChooseData& data) {
    const float r = engine::Random::Range(0.0f, 1.0f);
    if (r < data.Gailv) {
        _endNum = data.Reward_end;
        OnReward(data.Reward_type, static_cast<float>(data.Reward_num), "", data.reward);
    } else {
        _endNum = data.Punish_end;
        OnReward(data.Punish_type, static_cast<float>(data.Punish_num), "", data.Punish);
    }
}

void EventSceneUI::Popup(const std::string& kind, const std::string& text, const std::vector<SkillData>& cards,
                         const std::vector<EquipProperty>& equips) {
    engine::Handle<EventSceneUI> self = this;
    SceneMgr::GetRewardUi(
        kind, text,
        [self] {
            if (self) self->DeadReasultUi();
        },
        "", cards, equips, {}, "");
}

void EventSceneUI::OnReward(const std::string& type, float num, const std::string&, const std::string& str) {
    const int n = static_cast<int>(std::floor(num));
    const std::string s = (n > 0 ? "+" : "") + std::to_string(n);
    EventProperty* gains = noderun::Gains();
    auto gain = [&](float EventProperty::*field, const char* label) {
        if (gains) gains->*field += n;
        Popup("quality", label + s, {}, {});
    };
    if (type == "Strength") {
        gain(&EventProperty::Strength, "力量");
    } else if (type == "Agility") {
        gain(&EventProperty::Agility, "敏捷");
    } else if (type == "Intellect") {
        gain(&EventProperty::Intellect, "智力");
    } else if (type == "Luck") {
        gain(&EventProperty::Luck, "幸运");
    } else if (type == "Mana_regeneration") {
        gain(&EventProperty::Mana_regeneration, "魔法回复速度");
    } else if (type == "All") {
        if (gains) {
            gains->Strength += n;
            gains->Agility += n;
            gains->Intellect += n;
        }
        Popup("quality", "力量" + s + " 敏捷" + s + " 智力" + s, {}, {});
    } else if (type == "Hp") {
        FileMgr::AddCurHp(static_cast<float>(n));
        Popup("quality", "生命值" + s, {}, {});
    } else if (type == "Hpper") {
        IRunPlayer* player = RunViews::Player();
        if (!player) return;
        const float h = player->GetMaxHp() * n;
        FileMgr::AddCurHp(h);
        Popup("quality", "生命值" + ui::NumberText(h), {}, {});
    } else if (type == "Gold") {
        float gold = static_cast<float>(n);
        FileMgr::AddGold(gold);
        Popup("gold", "金币" + s, {}, {});
    } else if (type == "Card") {
        std::vector<SkillData> list;
        for (int i = 0; i < n; ++i) {
            const CardData* row = JsonDataMgr::GetCardDataBySkillName(str);
            const SkillData* skill = row ? JsonDataMgr::GetSkillDataByName(row->Skill) : nullptr;
            if (!skill) continue;
            list.push_back(*skill);
            FileMgr::AddCard(*skill);
        }
        Popup("card", "", list, {});
    } else if (type == "Card_roll") {
        const std::vector<SkillData> list = DropMgr::GetCardList(str, n, true);
        for (const SkillData& c : list) FileMgr::AddCard(c);
        Popup("card", "", list, {});
    } else if (type == "Weapon") {
        std::vector<EquipProperty> list;
        for (int i = 0; i < n; ++i) {
            std::optional<EquipProperty> piece = EquipMgr::GetEquipByName(str, 0);
            if (!piece) continue;
            list.push_back(*piece);
            FileMgr::AddEquip(*piece);
        }
        Popup("weapon", "", {}, list);
    } else if (type == "Weapon_roll") {
        const std::vector<EquipProperty> list = DropMgr::GetWeaponList(str, n, 0);
        if (list.empty()) return;
        for (const EquipProperty& e : list) FileMgr::AddEquip(e);
        Popup("weapon", "", {}, list);
    } else if (type == "Battle") {
        Battle(str);
    }
}

void EventSceneUI::Battle(const std::string& str) {
    const EnemyListData* row = JsonDataMgr::GetEnemyListDataConfigByName(str);
    if (!row) {
        engine::Log::Error("event " + _data.scene + ": no fight row " + str);
        return;
    }
    std::vector<std::string> groups;
    for (const auto& [key, group] : row->Enemy_group)
        if (group != "none") groups.push_back(group);
    if (groups.empty()) {
        engine::Log::Error("event " + _data.scene + ": fight row " + str + " names no group");
        return;
    }
    // The fight takes a copy of the node: the queued event keeps its own
    // row, so a lost fight or a restart finds the event as it was.
    SceneGameData fight = _data;
    fight.scene = groups[engine::Random::Range(0, static_cast<int>(groups.size()))];
    fight.monsterLevel = 0;
    DeadReasultUi();
    SceneMgr::FightScene(fight, true, false, false, false);
}

void EventSceneUI::DeadReasultUi() {
    if (_endNum == 2) {
        if (_buttonNum >= 1 && _buttonNum <= 4) ShowChoice(_buttonNum, false);
        if (MainScene* map = MainScene::GetMe()) map->UpdateUi();
    } else if (_endNum == 3) {
        SceneMgr::NextLevelScene();
    }
}

ENGINE_REGISTER_COMPONENT(EventSceneUI);
