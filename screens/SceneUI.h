#pragma once
#include <string>

#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One node card of the map ("xuanxiang"): how a node of the chapter's queue
// looks, which kind it is, and what entering or skipping it does.  Fights,
// node screens, the next chapter and the run end open through the hub;
// fishing, post and grave nodes are resolved on the card.
class SceneUI : public engine::Component {
public:
    engine::Handle<engine::Image> icon;    // "bg/Image/Image", the picture of the non-fight look
    engine::Handle<engine::Text> des;      // the node's description (template field)
    engine::Handle<engine::Button> enter;  // the enter button (template field), children "tili" and "Text"
    engine::Handle<engine::Button> close;  // "close", the skip button
    engine::Handle<engine::Text> levelUi;  // "rolebg/level/Text"

    int _index = 0;
    SceneType _type = SceneType::common;
    SceneGameData _sceneGameData;
    // Stamina paid to skip: 1 for the fight kinds, 0 for the others.
    int cost = 0;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;

    void UpdateUi(int id, const SceneGameData& scene);
    void GetEventByType(const SceneGameData& scene);
    void OnEnter();
    void OnClose();
    void OnFish();
    void OnPost();
    void OnGrave111();

    // The card's kind for a node type: the first kind word found, in the
    // card's own order (NodeKinds.h); nothing when the type holds none of them.
    static bool KindOfCard(const std::string& type, SceneType& kind);
    static bool IsFight(SceneType kind);
    // The level a fight node's monsters take the first time a card shows it:
    // the hero's level raised to the highest MIn_level of the group's
    // monsters, plus the difficulty above 1, plus 1 for an elite and 2 for a
    // boss or a special fight.
    static int MonsterLevel(const std::string& group, int heroLevel, int difficulty, SceneType kind);

private:
    // The queued node this card shows (nullptr when the queue moved on).
    SceneGameData* QueuedNode();
};
