/*
 * Runs the four paid choices of a training node, with stamina read and written through FileMgr.
 * UpdateUi stores the node, looks up its row and lets Init load the four surcharges and draw the
 * choices with their prices. Stat serves the first three choices and OnButton4 the fight; both
 * check the price, pay, raise that choice's surcharge and call OnFresh. OnFresh must follow each
 * raise, because it saves the surcharges before Init reads them back. Without a row, Choose gives
 * nullptr and the buttons do nothing.
 */
#include "screens/TrainSceneUI.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "screens/EventSceneUI.h"
#include "screens/NodeRun.h"

void TrainSceneUI::UpdateUi(const SceneGameData& data) {
    _sceneGameData = data;
    _event = NodeRow(JsonDataMgr::GetTrainDataByName(data.type), "train row", data.type);
    WireChoices({[this] { OnButton1(); }, [this] { OnButton2(); }, [this] { OnButton3(); }, [this] { OnButton4(); }});
    Init();
    ShowPicture(data.icon);
}

// Points into _event, so the result holds only until UpdateUi replaces the row. Null means there
// is no row or n lies outside 1 to 4.
const TrainChooseData* TrainSceneUI::Choose(int n) const {
    if (!_event) return nullptr;
    switch (n) {
        case 1: return &_event->Choose1;
        case 2: return &_event->Choose2;
        case 3: return &_event->Choose3;
        case 4: return &_event->Choose4;
        default: return nullptr;
    }
}

int& TrainSceneUI::Surcharge(int n) {
    switch (n) {
        case 1: return cost1;
        case 2: return cost2;
        case 3: return cost3;
        default: return cost4;
    }
}

// The row's cost plus what earlier purchases added: with Cost 10 and Cost_up 5, two purchases take
// the price from 10 to 20.
int TrainSceneUI::Price(int n) const {
    const TrainChooseData* c = Choose(n);
    if (!c) return 0;
    const int surcharge = n == 1 ? cost1 : n == 2 ? cost2 : n == 3 ? cost3 : cost4;
    return c->Cost + surcharge;
}

void TrainSceneUI::Init() {
    std::vector<int>& saved = _sceneGameData.trainDatas;
    // The node may carry fewer than four values; padding with zeros makes the four reads below
    // valid and stands for no surcharge.
    if (saved.size() < 4) saved.resize(4, 0);
    cost1 = saved[0];
    cost2 = saved[1];
    cost3 = saved[2];
    cost4 = saved[3];
    for (int n = 1; n <= 4; ++n) ShowChoice(n, _event.has_value());
    // The loop below dereferences Choose without a check, which this return makes valid.
    if (!_event) return;
    SetText(_event->Des2);
    for (int n = 1; n <= 4; ++n) {
        SetChoiceText(n, Choose(n)->Des);
        SetChoiceCost(n, EventSceneUI::GetCostStr("none", static_cast<float>(Price(n))));
    }
}

void TrainSceneUI::OnFresh() {
    std::vector<int>& saved = _sceneGameData.trainDatas;
    saved = {cost1, cost2, cost3, cost4};
    // The queued node carries the surcharges through a fight and a reload.
    if (SceneGameData* queued = noderun::QueuedNode(noderun::CurSlot(), _sceneGameData.type))
        queued->trainDatas = saved;
    Init();
}

void TrainSceneUI::Stat(int n) {
    const TrainChooseData* c = Choose(n);
    if (!c) return;
    const int price = Price(n);
    const float s = FileMgr::GetTili();
    // Having exactly the price is enough: 10 stamina buys a choice priced 10 and leaves 0.
    if (s < price) {
        SceneMgr::MessageBox3Ui("体力不足!");
        return;
    }
    FileMgr::SetTili(s - price);
    EventProperty* gains = noderun::Gains();
    std::string text;
    if (n == 1) {
        if (gains) gains->Strength += c->Strength;
        text = "力量+" + std::to_string(c->Strength);
    } else if (n == 2) {
        if (gains) gains->Agility += c->Agility;
        text = "敏捷+" + std::to_string(c->Agility);
    } else {
        if (gains) gains->Intellect += c->Intellect;
        text = "智力+" + std::to_string(c->Intellect);
    }
    SceneMgr::GetRewardUi("quality", text, nullptr, "", {}, {}, {}, "");
    // Raised after the payment, so this purchase cost the old price and the redraw shows the new
    // one.
    Surcharge(n) += c->Cost_up;
    OnFresh();
    noderun::RefreshMap();
}

void TrainSceneUI::OnButton1() { Stat(1); }
void TrainSceneUI::OnButton2() { Stat(2); }
void TrainSceneUI::OnButton3() { Stat(3); }

void TrainSceneUI::OnButton4() {
    const TrainChooseData* c = Choose(4);
    if (!c) return;
    const int price = Price(4);
    const float s = FileMgr::GetTili();
    if (s < price) {
        SceneMgr::MessageBox3Ui("体力不足!");
        return;
    }
    // The sparring node is made before anything is paid: a choice whose
    // fight row or monster group is missing costs nothing and opens nothing.
    std::optional<SceneGameData> fight = SceneGameDataMgr::SetSceneGameData(c->Enemy_roll, c->Exp_per);
    if (!fight || !JsonDataMgr::GetMonsterGroupConfigByName(fight->scene)) {
        engine::Log::Error("train " + _sceneGameData.type + ": no monster group for " + c->Enemy_roll);
        return;
    }
    FileMgr::SetTili(s - price);
    cost4 += c->Cost_up;
    SceneMgr::FightScene(*fight, true, false, false, false);
    OnFresh();
}

ENGINE_REGISTER_COMPONENT(TrainSceneUI);
