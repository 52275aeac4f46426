#pragma once
#include <functional>
#include <string>

// What the run operations of FileMgr, DropMgr and EquipMgr need from the layers
// above the game state: the player's combatant of the roster, the map screen,
// the toast, the sound clips and whether a challenge fight is on.  The upper
// layers plug themselves in as queries asked at every use; tests plug in fakes.

// The roster's player combatant.
class IRunPlayer {
public:
    virtual ~IRunPlayer() = default;
    virtual float GetCurHp() = 0;
    virtual float GetCurMp() = 0;
    virtual float GetMaxHp() = 0;
    virtual float GetMaxMp() = 0;
    virtual float GetLucky() = 0;
    virtual void SetCurHp(float hp) = 0;
    virtual void SetCurMp(float mp) = 0;
    // Lasting gains of the base health and mana stats.
    virtual void SetHealth(float add) = 0;
    virtual void SetMana(float add) = 0;
};

// The map screen.
class IRunMap {
public:
    virtual ~IRunMap() = default;
    // The slot of the node card entered last; -1 when none.
    virtual int CurSceneId() const = 0;
    // Redraws the HP and MP panel.
    virtual void UpdateHp() = 0;
    // Shows the stamina and sets the speed of its text's animator to 1.
    virtual void ShowTili(float tili) = 0;
};

class RunViews {
public:
    using TextHook = std::function<void(const std::string&)>;

    // The roster answers its player combatant (nullptr while there is none).
    static void SetPlayer(std::function<IRunPlayer*()> query) { Player_() = std::move(query); }
    static IRunPlayer* Player() { return Player_() ? Player_()() : nullptr; }
    // The hub answers the map screen (nullptr while there is none).
    static void SetMap(std::function<IRunMap*()> query) { Map_() = std::move(query); }
    static IRunMap* Map() { return Map_() ? Map_()() : nullptr; }

    // The hub's toast; without one the text only goes to the log.
    static void SetToast(TextHook hook) { Toast_() = std::move(hook); }
    static void Toast(const std::string& text);
    // The sound effects (a clip name); without a player, only a log line.
    static void SetSound(TextHook hook) { Sound_() = std::move(hook); }
    static void PlaySound(const std::string& key);
    // True while a challenge fight screen exists.
    static void SetChallengeFight(std::function<bool()> query) { Challenge_() = std::move(query); }
    static bool IsChallengeFight() { return Challenge_() && Challenge_()(); }

    // Empties every slot (tests).
    static void Reset();

private:
    static std::function<IRunPlayer*()>& Player_() {
        static std::function<IRunPlayer*()> q;
        return q;
    }
    static std::function<IRunMap*()>& Map_() {
        static std::function<IRunMap*()> q;
        return q;
    }
    static TextHook& Toast_() {
        static TextHook h;
        return h;
    }
    static TextHook& Sound_() {
        static TextHook h;
        return h;
    }
    static std::function<bool()>& Challenge_() {
        static std::function<bool()> q;
        return q;
    }
};
