#pragma once
#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The card-drop dialog of the pray node (template "skilldrop scene"): the
// cards of the fighting hand; the chosen one leaves its slot (the slot stays,
// empty) and the open pray screen charges the drop.
class SkillDropUI : public engine::Component {
public:
    static engine::Handle<SkillDropUI> instance;
    static SkillDropUI* GetMe() { return instance.get(); }

    SceneGameData _sceneGameData;
    engine::Handle<engine::GameObject> selectCard;
    engine::Handle<engine::Button> btn2;         // "center/close"
    engine::Handle<engine::GameObject> panel;    // "center/Card"

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateUi(const SceneGameData& data);
    void ChooseCard(engine::GameObject* card);
    void OnEnter();
    void onClose();
};
