#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "battle/BuffStrip.h"
#include "battle/PanelBars.h"
#include "combat/CombatViews.h"
#include "core/state/Battle.h"
#include "core/state/EquipProperty.h"
#include "core/state/RoleProperty.h"
#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
class GameObject;
class SpriteRenderer;
}  // namespace engine
struct MonsterGroupData;
struct SkillData;
struct EquipProperty;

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

    // What the screen asks of the services, which it cannot include.
    struct Hub {
        // A music-table entry ("battle1", ...), looping or not.
        std::function<void(const std::string& entry, bool loop)> music;
        // A track named by its clip ("win", "die"), not by a table entry.
        std::function<void(const std::string& name, bool loop)> track;
        // The card face of a hand card and the icon of a worn piece, made in
        // a slot; nothing when they cannot be made.
        std::function<engine::GameObject*(engine::GameObject* slot, const SkillData& card)> cardUi;
        std::function<engine::GameObject*(engine::GameObject* slot, const EquipProperty& piece)> equipUi;
        // Card drag: is a detail popup open (a drag then does nothing), the
        // card face's drag flag (holds back its long-press popup), and the
        // aiming arrow "pointer" made under a card.
        std::function<bool()> popupOpen;
        std::function<void(engine::GameObject* card, bool dragged)> cardDrag;
        std::function<engine::GameObject*(engine::GameObject* card)> pointUi;
        // Opens the auto-fight overlay.
        std::function<void()> autoFightUi;
        // A short message for the player (a refused card).
        std::function<void(const std::string& text)> toast;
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
        lucky, autoText;
    engine::Handle<engine::GameObject> enterBtn, heroInfo, enemyInfo;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A node fight against the monster group the node names.
    void OnInit(const ::SceneGameData& data, bool train, bool boss, bool special, bool elite);

    // ---- Challenge fights (FightSceneChallenge.cpp) ----------------------
    // A challenge of the own stored hero number id against a scanned hero.
    bool isBattle = false;
    int _myId = -1;
    std::optional<Battle> _battle;
    void OnintBattle(int id, const Battle& battle);
    // A combatant record and worn pieces of a stored hero; false (logged)
    // when its hero has no row.
    static bool GetRoleProperty(const Battle& battle, RoleProperty& role, std::vector<std::optional<EquipProperty>>& equips);
    // The common start once the combatants exist (node fights and
    // challenges): start triggers, bars, auras, the roster running.
    void OnInit2();
    // The end of every fight asks first: true for a challenge, whose tally
    // is kept and whose result screen opens here.
    bool HasBattle(bool isWin);
    // A win opens the reward chain: the card chooser (by the group's card
    // chance), the equipment chooser (by its weapon chance and the hero's
    // luck), then the settlement.  A loss and a flight open the settlement.
    void OnWin();
    void OnLose();
    void OnEscape();
    // The three steps of the reward chain; the choosers call the next one
    // when they close.
    void OnCardUI();
    void OnWeaponUI();
    void OnExpUI();
    void OnAutoFight();
    // Auto fight off from the overlay's badge (which closes the overlay).
    void AutoFightOff();
    // The end-turn button: the player's hero strikes with its weapons.
    void OnEndTurn();
    // Rewrites the bottom bar through the player's hero's stat getters.
    void UpdateUi();
    void SetStatText(const std::string& field, const std::string& text);
    void UpdateRoleDesHero();
    void UpdateRoleDesEnemy();
    // The hero (enemy) panel shows the combatant of that camp at a board
    // position (none there: unchanged).
    void ShowHeroInfo(int pos);
    void ShowEnemyInfo(int pos);
    std::weak_ptr<class BaseRole> TargetHero;
    std::weak_ptr<class BaseRole> TargetEnemy;
    // The panels' "open" buttons flip their stat rows and card strips.
    void InitShowInfo();
    // The hand of cards: a card face per hand slot "skill bg" 1..7.
    void UpdateCurSkills();
    // A card face in the hand shows at about three quarters of its size: its
    // picture gives way to the text, so the kind and the description stay
    // readable (at 1280 x 720 the description is some 14 px high), and the
    // ready glow is wide enough to see at a glance.
    static void HandFace(engine::GameObject* card);
    // The worn pieces in the slots "weapon bg" 1..5.
    void UpdateCurWeapons();
    // The buff strip of the panel that shows `role`, or nothing.
    BuffStrip* StripOf(const class BaseRole& role);
    // The "bloodbar" group of the panel that shows `role`, or nothing.
    PanelBars* BarsOf(const class BaseRole& role);
    // A panel's portrait ("Image/" + Pic1, when it exists) and card icon strip.
    void UpdateRoleIcon(engine::GameObject* panel, class BaseRole* role);
    void UpdateRoleIconHero();
    void UpdateRoleIconEnemy();
    // The panel's card icon strip "touxiang/skill": one "Profabs/skillicon"
    // per card of `role`, in hand order, when a panel shows it.
    void ShowSkillIcons(const class BaseRole& role, const std::vector<const SkillData*>& cards);
    engine::Handle<engine::GameObject> curEquips, skillpack;
    // True once the fight's end has been handed over.
    bool Settled() const { return settled_; }

private:
    // The fight has ended (or been fled), or a settlement is already open.
    bool Ended() const;
    void UpdateRoleDes(engine::GameObject* panel, class BaseRole* role);
    // The board's background: the chapter's, or the forest outside a run.
    void ShowBackground();
    // The roster puts its combatants' views on the board.
    void UseBoardViews();
    // The worn pieces of a challenge's two sides (the combatants point into them).
    std::vector<std::optional<EquipProperty>> ownEquips_, enemyEquips_;
    BuffStrip heroBuffs_, enemyBuffs_;
    PanelBars heroBars_, enemyBars_;
    std::shared_ptr<IFightPresenter> presenter_;
    std::shared_ptr<IEffectSpawner> effects_;
    std::shared_ptr<class IRoleViewFactory> views_;
    bool settled_ = false;
};
