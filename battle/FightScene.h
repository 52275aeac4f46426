#pragma once
#include <functional>
#include <memory>
#include <string>

#include "combat/CombatViews.h"
#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
class GameObject;
class SpriteRenderer;
}  // namespace engine
struct MonsterGroupData;

// The fight screen, component of the template "Battle scene": sets up a node
// fight, drives the roster every frame, writes the player's hero's stats into
// the bottom bar and hands a win, a loss or a flight back to the run.
class FightScene : public engine::Component {
public:
    // The fight screen; "a fight screen exists" means this handle is alive.
    // It keeps pointing at nothing once the screen has been destroyed.
    static engine::Handle<FightScene> _instance;
    // Auto fight: the hero picks its own cards.  Program-wide, off at start.
    static bool AutoFight;

    // What the screen asks of the hub above it, which it cannot include.
    struct Hub {
        // The settlement of the fight's end: returns to the map, or to the
        // title for a loss (isLogin).
        std::function<void(bool isWin, const SceneGameData& node, bool isLogin)> settle;
        // A music-table entry ("battle1", "win", ...), looping or not.
        std::function<void(const std::string& entry, bool loop)> music;
    };
    static Hub& Hooks();

    static FightScene* GetMe() { return _instance.get(); }
    // True while a fight screen object is alive.
    static bool Exists() { return _instance.alive(); }

    bool _isPause = true;
    bool isTrain = false;
    bool isBoss = false;
    bool isSpecial = false;
    ::SceneGameData SceneGameData;
    const ::MonsterGroupData* MonsterGroupData = nullptr;
    float gold = 0, goldB = 0, goldEx = 0, goldBEx = 0;

    engine::Handle<engine::Text> att, speed, armor, physicalRes, magicRes, damageRes, strength, agility, intellect,
        lucky, result, autoText;
    engine::Handle<engine::GameObject> enterBtn, heroInfo, enemyInfo, resultPanel;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A node fight against the monster group the node names.
    void OnInit(const ::SceneGameData& data, bool train, bool boss, bool special, bool elite);
    void OnWin();
    void OnLose();
    void OnEscape();
    void OnAutoFight();
    // The end-turn button: the player's hero strikes with its weapons.
    void OnEndTurn();
    // Rewrites the bottom bar through the player's hero's stat getters.
    void UpdateUi();
    void SetStatText(const std::string& field, const std::string& text);
    void UpdateRoleDesHero();
    void UpdateRoleDesEnemy();
    // The enemy panel shows the enemy at a board position (none there: unchanged).
    void ShowEnemyInfo(int pos);
    std::weak_ptr<class BaseRole> TargetEnemy;
    // True once the fight's end has been handed over (or is about to be).
    bool Settled() const { return settled_; }

    // The seconds the end of a fight stays on screen before the hand-over.
    static constexpr float kResultSeconds = 1.5f;

private:
    void Settle(bool isWin, bool isLogin, const std::string& text, const char* music);
    void UpdateRoleDes(engine::GameObject* panel, class BaseRole* role);
    std::shared_ptr<IFightPresenter> presenter_;
    std::shared_ptr<IEffectSpawner> effects_;
    std::shared_ptr<class IRoleViewFactory> views_;
    bool settled_ = false;
    bool settleWin_ = false, settleLogin_ = false;
    float settleTime_ = -1;
};
