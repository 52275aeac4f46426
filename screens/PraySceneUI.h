#pragma once
#include <optional>

#include "core/config/SceneRecords.h"
#include "core/state/SceneGameData.h"
#include "screens/NodeSceneUI.h"

// The pray node (template "event scene"): pay gold to drop one card from
// the fighting hand (through the card-drop dialog), each drop of a visit
// dearer than the last; or pay gold once a visit for luck.
class PraySceneUI : public NodeSceneUI {
public:
    static engine::Handle<PraySceneUI> instance;
    static PraySceneUI* GetMe() { return instance.get(); }

    std::optional<PrayData> _event;
    SceneGameData _sceneGameData;
    int goldCount = 0;  // cards dropped during this visit

    void Awake() override;
    void OnDestroy() override;

    void UpdateUi(const SceneGameData& data);
    void Init();
    void UpdateCost();
    void OnButton1();
    void OnButton2();
    // Charges one confirmed drop (called by the card-drop dialog).
    void Cost();
    // The price of the next drop.
    int DropPrice() const;
};
