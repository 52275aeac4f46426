/*
 * Sells two things at a prayer node: a skill drop whose price depends on how many were paid for,
 * and a single gain of luck. UpdateUi loads the node's row and fills the screen; without a row the
 * choices are hidden and their handlers do nothing. The drop takes two steps, a gold check in
 * OnButton1 and the charge in Cost, while OnButton2 settles the luck at once.
 */
#include "screens/PraySceneUI.h"

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "screens/EventSceneUI.h"
#include "screens/NodeRun.h"

engine::Handle<PraySceneUI> PraySceneUI::instance;

void PraySceneUI::Awake() { instance = this; }

void PraySceneUI::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void PraySceneUI::UpdateUi(const SceneGameData& data) {
    _sceneGameData = data;
    _event = NodeRow(JsonDataMgr::GetPrayDataByName(data.type), "pray row", data.type);
    // Comes before Init, whose text and choice helpers need the children found here.
    WireChoices({[this] { OnButton1(); }, [this] { OnButton2(); }});
    Init();
    ShowPicture(data.icon);
}

void PraySceneUI::Init() {
    ShowChoice(3, false);
    ShowChoice(4, false);
    if (!_event) {
        ShowChoice(1, false);
        ShowChoice(2, false);
        return;
    }
    SetText(_event->Des2);
    SetChoiceText(1, _event->Choose1.Des);
    SetChoiceText(2, _event->Choose2.Des);
    ShowChoice(1, true);
    ShowChoice(2, true);
    UpdateCost();
}

// With Gold 50 and Gold_up 20 the price runs 50, 70, 90 as goldCount goes 0, 1, 2.
int PraySceneUI::DropPrice() const {
    return _event ? _event->Choose1.Gold + _event->Choose1.Gold_up * goldCount : 0;
}

void PraySceneUI::UpdateCost() {
    if (!_event) return;
    SetChoiceCost(1, EventSceneUI::GetCostStr("Gold", static_cast<float>(DropPrice())));
    SetChoiceCost(2, EventSceneUI::GetCostStr("Gold", static_cast<float>(_event->Choose2.Gold)));
}

void PraySceneUI::OnButton1() {
    if (!_event) return;
    if (FileMgr::GetGold() < DropPrice()) {
        SceneMgr::MessageBox3Ui("金币不足!");
        return;
    }
    SceneMgr::SkillDropUi(_sceneGameData);
}

// Charges the current price before goldCount goes up; UpdateCost then shows the price of the next
// drop.
void PraySceneUI::Cost() {
    if (!_event) return;
    float gold = -static_cast<float>(DropPrice());
    FileMgr::AddGold(gold);
    goldCount += 1;
    noderun::RefreshMap();
    UpdateCost();
}

void PraySceneUI::OnButton2() {
    if (!_event) return;
    const int price = _event->Choose2.Gold;
    if (price > FileMgr::GetGold()) {
        SceneMgr::MessageBox3Ui("金币不足!");
        return;
    }
    float gold = -static_cast<float>(price);
    FileMgr::AddGold(gold);
    if (EventProperty* gains = noderun::Gains()) gains->Luck += _event->Choose2.Luck;
    SceneMgr::GetRewardUi("quality", "幸运+" + std::to_string(_event->Choose2.Luck), nullptr, "", {}, {}, {}, "");
    // Hidden once bought, so the luck cannot be bought again until Init shows the choice anew.
    ShowChoice(2, false);
    noderun::RefreshMap();
}

ENGINE_REGISTER_COMPONENT(PraySceneUI);
