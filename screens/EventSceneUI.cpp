/*
 * Plays an event node: shows its text, picture and up to four choices, and carries out the pressed
 * one. DealEvent takes the cost, DealResult rolls between reward and punishment, and OnReward
 * finds the handler for the outcome word in OutcomeWords. Costs and outcomes are table rows found
 * by word, so a new word needs a row there and no new branch. _buttonNum and _endNum keep the
 * pressed choice and the end code until DeadReasultUi uses them, which happens when the reward
 * popup closes or just before a fight opens.
 */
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
        // Without a row every choice is hidden, and the button handlers do nothing as they test
        // _event.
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
    // A Choose_num of 2 shows choices 1 and 2; a value outside 1 to 4 leaves all four hidden.
    if (row->Choose_num >= 1 && row->Choose_num <= 4)
        for (int n = 1; n <= row->Choose_num; ++n) ShowChoice(n, true);
    for (int n = 1; n <= 4; ++n) SetChoiceCost(n, GetCostStr(choices[n - 1]->Cost_type, choices[n - 1]->Cost_num));
    ShowPicture(row->Pic2);
}

namespace {

// Exact match, first row wins, null for an unknown word. The pointer stays valid because both
// tables are const statics.
template <class Word>
const Word* FindWord(const std::vector<Word>& words, const std::string& word) {
    for (const Word& w : words)
        if (w.word == word) return &w;
    return nullptr;
}

bool PayHp(float num) {
    if (noderun::CurHp() < num) {
        engine::Log::Info("生命值不足!无法触发事件");
        return false;
    }
    FileMgr::AddCurHp(-num);
    return true;
}

bool PayGold(float num) {
    // A cost equal to the gold owned is accepted: 50 of 50 leaves 0. A refusal takes nothing and
    // makes DealEvent stop.
    if (FileMgr::GetGold() < num) {
        engine::Log::Info("金币不足!无法触发事件");
        return false;
    }
    float gold = -num;
    FileMgr::AddGold(gold);
    return true;
}

// num is a fraction of the gold owned: 0.25 of 240 takes 60. With no gold it takes 0 and still
// counts as paid.
bool PayGoldShare(float num) {
    float gold = -(FileMgr::GetGold() * num);
    FileMgr::AddGold(gold);
    return true;
}

// Up to num - 1 random pieces of the equipment bag.
bool PayEquipment(float num) {
    const int k = engine::Random::Range(0, static_cast<int>(std::floor(num)));
    auto& g = FileMgr::GameData;
    for (int i = 0; i < k && g && g->BackpackData; ++i) {
        auto& bag = g->BackpackData->equips;
        // An emptied bag ends the loss early and the cost still counts as paid. The check also
        // keeps the erase below from an empty vector.
        if (bag.empty()) break;
        bag.erase(bag.begin() + engine::Random::Range(0, static_cast<int>(bag.size())));
    }
    return true;
}

// A stat cost adds the amount to the run's gains, as the tables expect.
template <float EventProperty::*Stat>
bool PayStat(float num) {
    if (EventProperty* gains = noderun::Gains()) gains->*Stat += num;
    return true;
}

// 3 gives +3 and 0 gives 0; a negative number brings its own minus sign.
std::string Signed(int n) { return (n > 0 ? "+" : "") + std::to_string(n); }

}  // namespace

// Columns: word in the event table, label for the button, whether the number is a share of the
// gold, and the payment. A payment that returns false stops the choice before anything is rolled.
const std::vector<EventSceneUI::CostWord>& EventSceneUI::CostWords() {
    static const std::vector<CostWord> words = {
        {"Hp", "生命值消耗", false, PayHp},
        {"Gold", "金币消耗", false, PayGold},
        {"Goldper", "金币消耗", true, PayGoldShare},
        {"Strength", "力量损失", false, PayStat<&EventProperty::Strength>},
        {"Agility", "敏捷损失", false, PayStat<&EventProperty::Agility>},
        {"Intellect", "智力损失", false, PayStat<&EventProperty::Intellect>},
        {"Luck", "幸运损失", false, PayStat<&EventProperty::Luck>},
        {"Weapon_lose", "装备丢失", false, PayEquipment},
        {"none", "体力消耗", false, [](float) { return true; }},
    };
    return words;
}

const std::vector<EventSceneUI::OutcomeWord>& EventSceneUI::OutcomeWords() {
    using A = OutcomeArg;
    // A stat gain of n, shown as label and the signed amount.
    static constexpr auto stat = [](EventSceneUI& screen, float EventProperty::*field, const char* label, int n) {
        // stat is static, so the handlers below can use it without a capture. Without a gains
        // record nothing is added, but the popup still opens and leads on to the end code.
        if (EventProperty* gains = noderun::Gains()) gains->*field += n;
        screen.Popup("quality", label + Signed(n), {}, {});
    };
    static const std::vector<OutcomeWord> words = {
        {"Strength", [](EventSceneUI& s, int n, const std::string&) { stat(s, &EventProperty::Strength, "力量", n); },
         A::none},
        {"Agility", [](EventSceneUI& s, int n, const std::string&) { stat(s, &EventProperty::Agility, "敏捷", n); },
         A::none},
        {"Intellect",
         [](EventSceneUI& s, int n, const std::string&) { stat(s, &EventProperty::Intellect, "智力", n); }, A::none},
        {"Luck", [](EventSceneUI& s, int n, const std::string&) { stat(s, &EventProperty::Luck, "幸运", n); },
         A::none},
        {"Mana_regeneration",
         [](EventSceneUI& s, int n, const std::string&) {
             stat(s, &EventProperty::Mana_regeneration, "魔法回复速度", n);
         },
         A::none},
        {"All",
         [](EventSceneUI& s, int n, const std::string&) {
             if (EventProperty* gains = noderun::Gains()) {
                 gains->Strength += n;
                 gains->Agility += n;
                 gains->Intellect += n;
             }
             const std::string t = Signed(n);
             s.Popup("quality", "力量" + t + " 敏捷" + t + " 智力" + t, {}, {});
         },
         A::none},
        {"Hp",
         [](EventSceneUI& s, int n, const std::string&) {
             FileMgr::AddCurHp(static_cast<float>(n));
             s.Popup("quality", "生命值" + Signed(n), {}, {});
         },
         A::none},
        {"Hpper",
         [](EventSceneUI& s, int n, const std::string&) {
             IRunPlayer* player = RunViews::Player();
             if (!player) return;
             const float h = player->GetMaxHp() * n;
             FileMgr::AddCurHp(h);
             s.Popup("quality", "生命值" + ui::NumberText(h), {}, {});
         },
         A::none},
        {"Gold",
         [](EventSceneUI& s, int n, const std::string&) {
             float gold = static_cast<float>(n);
             FileMgr::AddGold(gold);
             s.Popup("gold", "金币" + Signed(n), {}, {});
         },
         A::none},
        {"Card",
         [](EventSceneUI& s, int n, const std::string& arg) {
             std::vector<SkillData> list;
             for (int i = 0; i < n; ++i) {
                 // The name is the same in every pass, so the result is n copies of one card, or
                 // an empty list when a lookup fails.
                 const CardData* row = JsonDataMgr::GetCardDataBySkillName(arg);
                 const SkillData* skill = row ? JsonDataMgr::GetSkillDataByName(row->Skill) : nullptr;
                 if (!skill) continue;
                 list.push_back(*skill);
                 FileMgr::AddCard(*skill);
             }
             s.Popup("card", "", list, {});
         },
         A::cardSkill},
        {"Card_roll",
         [](EventSceneUI& s, int n, const std::string& arg) {
             const std::vector<SkillData> list = DropMgr::GetCardList(arg, n, true);
             for (const SkillData& c : list) FileMgr::AddCard(c);
             s.Popup("card", "", list, {});
         },
         A::cardRoll},
        {"Weapon",
         [](EventSceneUI& s, int n, const std::string& arg) {
             std::vector<EquipProperty> list;
             for (int i = 0; i < n; ++i) {
                 std::optional<EquipProperty> piece = EquipMgr::GetEquipByName(arg, 0);
                 // A name that gives no piece is skipped, so the list can be shorter than n.
                 if (!piece) continue;
                 list.push_back(*piece);
                 FileMgr::AddEquip(*piece);
             }
             s.Popup("weapon", "", {}, list);
         },
         A::weapon},
        {"Weapon_roll",
         [](EventSceneUI& s, int n, const std::string& arg) {
             const std::vector<EquipProperty> list = DropMgr::GetWeaponList(arg, n, 0);
             if (list.empty()) return;
             for (const EquipProperty& e : list) FileMgr::AddEquip(e);
             s.Popup("weapon", "", {}, list);
         },
         A::weaponRoll},
        {"Battle", [](EventSceneUI& s, int, const std::string& arg) { s.Battle(arg); }, A::fight},
        {"none", [](EventSceneUI&, int, const std::string&) {}, A::none},
    };
    return words;
}

std::string EventSceneUI::GetCostStr(const std::string& type, float num) {
    if (num == 0) return "";
    const CostWord* w = FindWord(CostWords(), type);
    const std::string_view label = w ? w->label : "体力消耗";
    // A gold share is shown as the amount it comes to now: 0.25 of 250 is 62.5 and reads
    // (金币消耗:62), cut off toward zero. An unknown word shows num as it is under the fallback label.
    const float amount = w && w->goldShare ? FileMgr::GetGold() * num : num;
    return "(" + std::string(label) + ":" + std::to_string(static_cast<long long>(std::trunc(amount))) + ")";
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
    // A refused cost returns here with the event unchanged, so another choice can be pressed. A
    // word missing from CostWords costs nothing.
    if (const CostWord* w = FindWord(CostWords(), data.Cost_type); w && !w->pay(data.Cost_num)) return;
    DealResult(data);
}

void EventSceneUI::DealResult(const ChooseData& data) {
    const float r = engine::Random::Range(0.0f, 1.0f);
    // Gailv is the chance of the reward: at 0.7 a roll of 0.65 rewards and one of 0.7 punishes.
    // _endNum is set before OnReward because Battle uses it inside that call.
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
    // The popup's action may run after this screen is gone, so it holds a handle and tests it.
    engine::Handle<EventSceneUI> self = this;
    SceneMgr::GetRewardUi(
        kind, text,
        [self] {
            if (self) self->DeadReasultUi();
        },
        "", cards, equips, {}, "");
}

void EventSceneUI::OnReward(const std::string& type, float num, const std::string&, const std::string& str) {
    // Fractions are floored, so 2.9 gives 2 and -0.5 gives -1. An unknown word does nothing.
    if (const OutcomeWord* w = FindWord(OutcomeWords(), type)) w->apply(*this, static_cast<int>(std::floor(num)), str);
}

void EventSceneUI::Battle(const std::string& str) {
    const EnemyListData* row = JsonDataMgr::GetEnemyListDataConfigByName(str);
    if (!row) {
        engine::Log::Error("event " + _data.scene + ": no fight row " + str);
        return;
    }
    std::vector<std::string> groups;
    // Entries named none are blanks. A group listed twice stays twice, which doubles its chance:
    // a, a, b picks a two times in three.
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
    // No popup follows a fight choice, so the end code is applied here, before the fight opens.
    DeadReasultUi();
    SceneMgr::FightScene(fight, true, false, false, false);
}

void EventSceneUI::DeadReasultUi() {
    // End code 2 uses up the pressed choice only and refreshes the map; 3 moves on to the next
    // level; other codes do nothing.
    if (_endNum == 2) {
        if (_buttonNum >= 1 && _buttonNum <= 4) ShowChoice(_buttonNum, false);
        if (MainScene* map = MainScene::GetMe()) map->UpdateUi();
    } else if (_endNum == 3) {
        SceneMgr::NextLevelScene();
    }
}

ENGINE_REGISTER_COMPONENT(EventSceneUI);
