#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseRole;
class BaseBuff;
struct SkillData;

// The narrow interfaces through which the combat rules reach the screen.  The
// fight screen and the combatant views implement them; tests plug in recording
// fakes.  The rules never hold a screen object strongly: the fight presenter is
// kept as a weak handle, and "a fight screen exists" means it is still alive.

// A visual effect object spawned for the rules (a buff's loop, a special's aura).
class IEffectHandle {
public:
    virtual ~IEffectHandle() = default;
    virtual bool Alive() const = 0;
    // The effect's own shutdown (a particle effect fades out and removes itself).
    virtual void Shutdown() = 0;
    // Removes the object at once.
    virtual void Destroy() = 0;
};
using EffectHandle = std::shared_ptr<IEffectHandle>;

// A hand card's widget on the fight screen, as a card holds it: alive while
// the widget stands in the hand.
class ICardWidget {
public:
    virtual ~ICardWidget() = default;
    virtual bool Alive() const = 0;
};

struct ViewPosition {
    float x = 0, y = 0, z = 0;
};

// One combatant's view on the board.
class IRoleView {
public:
    virtual ~IRoleView() = default;
    virtual bool Alive() const { return true; }
    // Action gauge time in seconds since the last turn.
    virtual float GetGaugeTime() const { return 0.0f; }
    virtual void SetGaugeTime(float) {}
    // False for a view that draws no gauge: SetGaugeTime shows nothing.
    virtual bool ShowsGauge() const { return true; }
    virtual void SetHpBar(float cur, float max) = 0;
    virtual void SetMpBar(float cur, float max) = 0;
    virtual void SetSheildBar(float cur, float max) = 0;
    // The active buffs in walk order; the view redraws the buff icons.
    virtual void UpdateBuff(const std::vector<std::shared_ptr<BaseBuff>>& buffs) = 0;
    // False for a view that draws no buff icons: the list is not built for it.
    virtual bool ShowsBuffs() const { return true; }
    // Floating numbers and skill names appear over this anchor.
    virtual ViewPosition NumberAnchor() const { return {}; }
    // Animation state requests (state kind and animation name).
    virtual void RequestState(const std::string& /*state*/, const std::string& /*animation*/) {}
    // Puts the position marker that animations move back to its resting place.
    virtual void ResetMarker(const ViewPosition&) {}
    // The position marker itself: the board slot the view stands on, whose
    // local position the animation states move (board coordinates).
    virtual ViewPosition SlotPosition() const { return {}; }
    virtual void SetSlotPosition(const ViewPosition&) {}
    // Facing: 1 for the hero side, -1 for the enemy side.
    virtual int Direct() const { return 1; }
    // A hit's tint: the body's colour is multiplied channel by channel by
    // (r, g, b, a) and its scale by `scale`; with `undo` both are divided back.
    virtual void TintBody(float /*r*/, float /*g*/, float /*b*/, float /*a*/, float /*scale*/, bool /*undo*/) {}
    // The target markers of card aiming: the default target, every one hit.
    virtual void ShowChoose(bool /*show*/) {}
    virtual void ShowChoose2(bool /*show*/) {}
    // A number shown at once over the number anchor (hits without a hit record):
    // kind and colour class as the hit records carry them.
    virtual void DropHp(int /*kind*/, float /*amount*/, int /*colour*/) {}
    // A card's name floating up over the combatant.
    virtual void ShowSkillName(const std::string& /*name*/) {}
    // The channel widget: shown with the card's name, or hidden; its bar's share.
    virtual void ShowChannel(bool /*show*/, const std::string& /*name*/) {}
    virtual void SetChannelBar(float /*share*/) {}
    // The picture of the combatant's "role" child, as a token that
    // SetRolePicture takes back ("" when the view shows none).
    virtual std::string RolePicture() const { return ""; }
    // Shows a picture on the "role" child: a texture path such as "Image/x",
    // or a token RolePicture gave.  False, and no change, when it does not exist.
    virtual bool SetRolePicture(const std::string& /*picture*/) { return false; }
    // The alpha of the "role" child's picture (its colour stays).
    virtual void SetRoleAlpha(float /*alpha*/) {}
    virtual void Shutdown() = 0;
};

// The combatant's link to its view: held weakly (the screen owns the view).
// `Peek` gives the view without taking a share of it, for the frame's calls
// that cannot drop the view while they run (bars and the gauge).
class ViewLink {
public:
    ViewLink& operator=(const std::shared_ptr<IRoleView>& view) {
        weak_ = view;
        raw_ = view.get();
        return *this;
    }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }
    std::shared_ptr<IRoleView> lock() const { return weak_.lock(); }
    bool expired() const { return weak_.expired(); }
    IRoleView* Peek() const { return raw_ && !weak_.expired() ? raw_ : nullptr; }

private:
    std::weak_ptr<IRoleView> weak_;
    IRoleView* raw_ = nullptr;
};

// The fight screen as the rules see it.
class IFightPresenter {
public:
    virtual ~IFightPresenter() = default;
    // Stat texts of the player's hero ("att", "armor", "strength", "agility",
    // "intellect", "lucky", "speed", "damageRes", "physicalRes", "magicRes").
    virtual void SetStatText(const std::string& field, const std::string& text) = 0;
    // False for a presenter that draws no stat texts: the rules then do not
    // read the hero's stats only to refresh them.
    virtual bool ShowsStats() const { return true; }
    virtual void UpdateRoleDesHero() = 0;
    virtual void UpdateRoleDesEnemy() = 0;
    // Redraws the player's hand and the two portrait icons.
    virtual void UpdateCurSkills() {}
    virtual void UpdateRoleIconHero() {}
    virtual void UpdateRoleIconEnemy() {}
    virtual void AddGold(bool /*playerSide*/, float /*amount*/) {}
    // A refusal toast for the player (the screen leaves it out during auto fight).
    virtual void Toast(const std::string& /*text*/) {}
    // The gold of one side: at the fight's start plus what the fight turned up.
    virtual float Gold(bool /*playerSide*/) const { return 0.0f; }
    // True for a challenge fight (captured monsters are then the combatant's own).
    virtual bool IsChallenge() const { return false; }
    // Redraws the icon strip of the info panel that shows `role`, if one does:
    // one icon per card, in hand order.
    virtual void ShowSkillIcons(const BaseRole& /*role*/, const std::vector<const SkillData*>& /*cards*/) {}
    // The auto-fight switch.
    virtual bool AutoFight() const { return false; }
    // Shows or hides the end-turn button.
    virtual void ShowEndTurn(bool /*show*/) {}
    // Shows the enemy panel of the combatant at a board position.
    virtual void ShowEnemyPanel(int /*pos*/) {}
    // The fight's two ends.
    virtual void OnWin() {}
    virtual void OnLose() {}
};

// The map screen's stat texts (the same field names); setting one also sets the
// playback speed of that text's animation to 1.
class IMapPresenter {
public:
    virtual ~IMapPresenter() = default;
    virtual void SetStatText(const std::string& field, const std::string& text) = 0;
};

// Spawns the looping or one-shot effect of an animation cue on a combatant.
// The rules look the cue and its particle row up first and only call this when
// both exist.
class IEffectSpawner {
public:
    virtual ~IEffectSpawner() = default;
    virtual EffectHandle Spawn(BaseRole& on, const std::string& cueName, const std::string& particleName) = 0;
};

// Where the rules find the screen.  Each slot is a weak handle: when the object
// is gone the slot reads as absent.
class CombatViews {
public:
    static void SetFight(const std::shared_ptr<IFightPresenter>& p) { Fight_() = Moved(Fight_(), p, fightTurn_); }
    static std::shared_ptr<IFightPresenter> Fight() { return Fight_().lock(); }
    static void SetMap(const std::shared_ptr<IMapPresenter>& p) { Map_() = Moved(Map_(), p, mapTurn_); }
    static std::shared_ptr<IMapPresenter> Map() { return Map_().lock(); }
    static void SetEffects(const std::shared_ptr<IEffectSpawner>& p) { Effects_() = p; }
    static std::shared_ptr<IEffectSpawner> Effects() { return Effects_().lock(); }
    // The fight and map slots themselves, for callers that only ask which
    // screen is set (without taking it).
    static const std::weak_ptr<IFightPresenter>& FightSlot() { return Fight_(); }
    static const std::weak_ptr<IMapPresenter>& MapSlot() { return Map_(); }
    // Counts the changes of the screen a slot names: equal counts, the same
    // screen (or none again).
    static uint64_t FightTurn() { return fightTurn_; }
    static uint64_t MapTurn() { return mapTurn_; }

private:
    // `next` for a slot that held `slot`, counting a change of its screen.
    template <class T>
    static const std::shared_ptr<T>& Moved(const std::weak_ptr<T>& slot, const std::shared_ptr<T>& next,
                                           uint64_t& turn) {
        if (slot.owner_before(next) || next.owner_before(slot)) ++turn;
        return next;
    }
    static inline uint64_t fightTurn_ = 0, mapTurn_ = 0;
    static std::weak_ptr<IFightPresenter>& Fight_() {
        static std::weak_ptr<IFightPresenter> p;
        return p;
    }
    static std::weak_ptr<IMapPresenter>& Map_() {
        static std::weak_ptr<IMapPresenter> p;
        return p;
    }
    static std::weak_ptr<IEffectSpawner>& Effects_() {
        static std::weak_ptr<IEffectSpawner> p;
        return p;
    }
};
