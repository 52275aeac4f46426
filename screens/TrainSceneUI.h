#pragma once
#include <optional>

#include "core/config/SceneRecords.h"
#include "core/state/SceneGameData.h"
#include "screens/NodeSceneUI.h"

// The train node (template "event scene"): pay stamina for strength, agility
// or intellect, or for a training fight.  Each choice grows dearer by its own
// step; the surcharges live in the node (trainDatas), so they survive a fight
// and a reload and end with the node.
class TrainSceneUI : public NodeSceneUI {
public:
    std::optional<TrainData> _event;
    SceneGameData _sceneGameData;
    int cost1 = 0, cost2 = 0, cost3 = 0, cost4 = 0;

    void UpdateUi(const SceneGameData& data);
    void Init();
    // Writes the surcharges back into the node, then Init.
    void OnFresh();
    void OnButton1();
    void OnButton2();
    void OnButton3();
    void OnButton4();

    // The price of choice n (1..4) now.
    int Price(int n) const;

private:
    const TrainChooseData* Choose(int n) const;
    int& Surcharge(int n);
    void Stat(int n);
};
