#pragma once
#include <optional>

#include "core/config/SceneRecords.h"
#include "core/state/SceneGameData.h"
#include "screens/NodeSceneUI.h"

// The rest node (template "event scene"): pay stamina to heal a share of the
// maximum HP and MP, to get a level-1 copy of a low-level hand card, or to
// gain a hero level; the last two grow dearer with each use of a visit.
class RestSceneUI : public NodeSceneUI {
public:
    std::optional<RestData> _event;
    SceneGameData _sceneGameData;
    int _costUp1 = 0;  // uses of choice 2 during this visit
    int _costUp2 = 0;  // uses of choice 3 during this visit

    void UpdateUi(const SceneGameData& data);
    void Init();
    void UpdateCost();
    void OnButton1();
    void OnButton2();
    void OnButton3();

    int Price2() const;
    int Price3() const;
};
