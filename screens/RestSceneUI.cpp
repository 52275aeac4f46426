/*
 * Runs the rest node's three choices, each paid in stamina. UpdateUi stores the node, looks up its
 * rest row by type and wires the buttons, then Init fills in the texts and UpdateCost the prices.
 * Each handler leaves without charging when there is no row or too little stamina; otherwise it
 * pays, changes the run through FileMgr and opens a reward popup. The use counters live only in
 * this object and raise Price2 and Price3.
 */
#include "screens/RestSceneUI.h"

#include <cmath>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "screens/EventSceneUI.h"
#include "screens/NodeRun.h"

namespace {
constexpr int kHandSlots = 7;
constexpr int kMaxCardKinds = 12;

// Rounds down for display only: the amount handed to FileMgr keeps its fraction, so 12.7 healed is
// shown as 12.
std::string Floor(float v) { return std::to_string(static_cast<long long>(std::floor(v))); }
}  // namespace

void RestSceneUI::UpdateUi(const SceneGameData& data) {
    _sceneGameData = data;
    _event = NodeRow(JsonDataMgr::GetRestDataByName(data.type), "rest row", data.type);
    WireChoices({[this] { OnButton1(); }, [this] { OnButton2(); }, [this] { OnButton3(); }});
    Init();
    ShowPicture(data.icon);
    UpdateCost();
}

void RestSceneUI::Init() {
    ShowChoice(4, false);
    for (int n = 1; n <= 3; ++n) ShowChoice(n, _event.has_value());
    if (!_event) return;
    SetText(_event->Des2);
    SetChoiceText(1, _event->Choose1.Des);
    SetChoiceText(2, _event->Choose2.Des);
    SetChoiceText(3, _event->Choose3.Des);
}

// Linear in the uses so far: with Cost 2 and Costup 3 the first use costs 2, the second 5, the
// third 8.
int RestSceneUI::Price2() const { return _event ? _event->Choose2.Cost + _costUp1 * _event->Choose2.Costup : 0; }
int RestSceneUI::Price3() const { return _event ? _event->Choose3.Cost + _costUp2 * _event->Choose3.Costup : 0; }

void RestSceneUI::UpdateCost() {
    if (!_event) return;
    SetChoiceCost(1, EventSceneUI::GetCostStr("none", static_cast<float>(_event->Choose1.Cost)));
    SetChoiceCost(2, EventSceneUI::GetCostStr("none", static_cast<float>(Price2())));
    SetChoiceCost(3, EventSceneUI::GetCostStr("none", static_cast<float>(Price3())));
}

void RestSceneUI::OnButton1() {
    if (!_event) return;
    const float s = FileMgr::GetTili();
    const RestChooseData& c = _event->Choose1;
    if (s < c.Cost) {
        SceneMgr::MessageBox3Ui("体力不足!");
        return;
    }
    FileMgr::SetTili(s - c.Cost);
    IRunPlayer* player = RunViews::Player();
    const float a = player ? player->GetMaxHp() * c.Hp_rec : 0.0f;
    FileMgr::AddCurHp(a);
    player = RunViews::Player();
    const float b = player ? player->GetMaxMp() * c.Mp_rec : 0.0f;
    FileMgr::AddCurMp(b);
    SceneMgr::GetRewardUi("quality", "生命值+" + Floor(a) + "\n魔法值+" + Floor(b), nullptr, "", {}, {}, {}, "");
}

void RestSceneUI::OnButton2() {
    if (!_event) return;
    auto& g = FileMgr::GameData;
    std::vector<const SkillData*> candidates;
    if (g && g->BackpackData) {
        const auto& hand = g->BackpackData->curSkills;
        for (size_t i = 0; i < hand.size() && i < kHandSlots; ++i)
            if (hand[i] && hand[i]->Level <= 2) candidates.push_back(&*hand[i]);
    }
    if (candidates.empty()) {
        SceneMgr::MessageBox3Ui("不符合条件");
        return;
    }
    const int price = Price2();
    const float s = FileMgr::GetTili();
    if (s < price) {
        SceneMgr::MessageBox3Ui("体力不足!");
        return;
    }
    // Range has to exclude its upper bound here, since size() itself is no valid index.
    const std::string& number = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]->Number;
    const size_t cut = number.rfind('_');
    // Keeps everything up to the last underscore and puts a 1 behind it: "a_b_3" becomes "a_b_1",
    // and a number without an underscore becomes just "1".
    const std::string first = (cut == std::string::npos ? std::string() : number.substr(0, cut + 1)) + "1";
    const SkillData* found = JsonDataMgr::GetSkillDataByName(first);
    if (!found) {
        engine::Log::Error("rest: no level-1 form " + first + " of " + number);
        return;
    }
    const SkillData copy = *found;
    const BackpackData& bag = *g->BackpackData;
    // The limit is on kinds, so a full bag still takes another copy of a card it already holds.
    if (!bag.cards.Get(copy.Number) && static_cast<int>(bag.cards.size()) >= kMaxCardKinds) {
        SceneMgr::MessageBox3Ui("技能包已满");
        return;
    }
    // Every refusal lies above this point, so a failed attempt neither costs stamina nor raises
    // the price. The local price was read before the increment: this use pays the old price while
    // UpdateCost already shows the next one.
    _costUp1 += 1;
    UpdateCost();
    FileMgr::SetTili(s - price);
    FileMgr::AddCard(copy);
    SceneMgr::GetRewardUi("card", copy.Des_name, nullptr, copy.Pic1, {copy}, {}, {}, "");
}

void RestSceneUI::OnButton3() {
    if (!_event) return;
    const int price = Price3();
    const float s = FileMgr::GetTili();
    if (s < price) {
        SceneMgr::MessageBox3Ui("体力不足!");
        return;
    }
    _costUp2 += 1;
    UpdateCost();
    FileMgr::SetTili(s - price);
    FileMgr::AddPlayerLevel();
    noderun::RefreshMap();
    SceneMgr::GetRewardUi("quality", "等级+1", nullptr, "", {}, {}, {}, "");
}

ENGINE_REGISTER_COMPONENT(RestSceneUI);
