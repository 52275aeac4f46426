#pragma once
#include <memory>
#include <string>

#include "core/state/RunViews.h"
#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UiAnimator;
}  // namespace engine

class MapStatTexts;

// The map screen, component of the template "main scene": the hub of a run.
// It shows the hero (portrait, level and experience, HP and MP, stats),
// stamina, gold, the chapter's background and title, the first node cards of
// the chapter's queue and the gift skills, with the buttons for the backpack,
// quitting, prayer and the difficulty notes.
class MainScene : public engine::Component, public IRunMap {
public:
    static engine::Handle<MainScene> instance;
    static MainScene* GetMe() { return instance.get(); }

    engine::Handle<engine::Button> btn4;  // "right down/Pack", the backpack
    engine::Handle<engine::Button> btn5;  // "right up/Button", quit to the title
    engine::Handle<engine::Text> att, armor, strength, agility, intellect, lucky;  // template fields
    engine::Handle<engine::GameObject> skillPanel;                                // template field
    engine::Handle<engine::Image> icon;         // "leftup/touxiang/mask/Image", the portrait
    engine::Handle<engine::GameObject> hp, mp;  // "leftup/bloodbar/blood" and "leftup/bloodbar/mana"
    engine::Handle<engine::Text> tili;          // template field
    engine::Handle<engine::UiAnimator> _animaTili;  // template field
    engine::Handle<engine::GameObject> sceneUI;     // template field, holds the node cards

    // The slot of the node card entered last; the queue removes that node
    // once it is done.  0 on a new map.
    int curSceneId = 0;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Runs after every switch to the map (a new map or the return from a fight).
    virtual void OnInit();
    void UpdateUi();
    void UpdateScene();
    void UpdateHp() override;
    void ShowDes(int num);
    void DeleteSceneUI(int index);
    void OnPray();
    void AdCallback();
    void AdBoss();
    void AdBossCallback();
    static void GetSceneData(SceneGameData& scene, int count);
    void Beibao();
    void Tuichu();

    // What the run operations ask of the map (RunViews).
    int CurSceneId() const override { return curSceneId; }
    void ShowTili(float tili) override;

    // Writes one stat text ("att", "armor", "strength", "agility", "intellect", "lucky").
    void SetStatText(const std::string& field, const std::string& text);

private:
    void StartGift();
    void Tutorial();
    std::shared_ptr<MapStatTexts> stats_;
};
