#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/state/EquipProperty.h"
#include "core/state/SceneGameData.h"

namespace engine {
class GameObject;
}
struct PlayerData;

// A player that plays one run of the real game headless: it looks at the
// screen that is open, picks what a simple, fixed policy would pick, and
// clicks or drags through the engine's input the way a person's pointer
// would.  It reads what the screens show (texts, the run's state) but never
// calls the rules itself.
class Bot {
public:
    struct Options {
        int difficulty = 0;
        std::string hero = "h_1";
        // A run that takes longer than this (game time) is stuck.
        int64_t maxFrames = int64_t{10} * 60 * 60 * 60;
        bool trace = false;  // one log line per action
    };
    struct Result {
        bool won = false;
        bool stuck = false;
        std::string ending;     // what ended the run, in a few words
        int chapter = 0;        // the chapter reached (1-based)
        int nodes = 0;          // node cards entered
        int fights = 0;         // fights started
        int64_t frames = 0;     // game frames played
        std::vector<std::string> unknownScreens;
        std::string savedAtMap;  // the game state when the map last opened (it saves then)  // screens met that the policy does not know
    };

    // step plays one frame; false when the program must stop.
    Bot(Options options, std::function<bool()> step);

    // Plays from the title to the end of one run.
    Result Play();

    // The bot's choice among the node kinds on the map (nothing for a card
    // without a kind word), given the hero's health as a fraction of its
    // maximum: the index of the card to enter, or -1 for none.
    static int ChooseNode(const std::vector<std::optional<SceneType>>& kinds, float hpFraction);
    // The points left that the talent screen shows ("剩余点数：N/M" with tags).
    static int PointsLeft(const std::string& shown);
    // What the profile of a player who has earned `hero` holds, by the
    // conditions the hero choice shows on its tiles: the runs finished, a run
    // won at nightmare or abyss, the talent level.  The secret hero is not
    // earned here: its uses come from videos, which the bot watches on the
    // choice screen.
    static void EarnHero(PlayerData& player, const std::string& hero);
    // Whether wearing `piece` at `place` (0 to 4) of the worn list leaves the
    // hands with a piece that strikes, when they have one now: a player does
    // not trade the only weapon for a shield.
    static bool KeepsAStrike(const std::vector<std::optional<EquipProperty>>& worn, int place,
                             const EquipProperty& piece);

private:
    // One look at the screen and at most one action.  False when nothing
    // could be done this time (the caller lets a few frames pass).
    bool Act();
    bool OnTitle(engine::GameObject* screen);
    bool OnChoice(engine::GameObject* screen);
    bool OnVideo(engine::GameObject* screen);
    bool OnTalents(engine::GameObject* screen);
    bool OnMap(engine::GameObject* screen);
    bool OnShop(engine::GameObject* screen);
    bool OnPack(engine::GameObject* screen);
    bool Drag(engine::GameObject* from, engine::GameObject* to, const char* why);
    float HeroHealth() const;           // current over maximum health of the run's hero
    static int BagSignature();          // changes whenever the bags gain or lose something
    bool OnFight(engine::GameObject* screen);
    // The reward choosers, the settlement and the run end.
    bool OnCardChoice(engine::GameObject* screen);
    bool OnSettlement(engine::GameObject* screen);
    bool OnRunEnd(engine::GameObject* screen);
    // The event, prayer, rest and training screens ("event scene") and the
    // reward popup they open.
    bool OnNodeScreen(engine::GameObject* screen);
    bool OnReward(engine::GameObject* screen);
    bool ClosePopups();

    bool Click(engine::GameObject* obj, const char* why);
    bool Frames(int n);

    Options options_;
    std::function<bool()> step_;
    Result result_;
    bool started_ = false;   // a run was begun from the choice screen
    bool finished_ = false;
    bool inFight_ = false;
    int64_t fightStart_ = 0;  // the frame the current fight came up
    bool fled_ = false;       // the bot fled a stalemate
    int heroTries_ = 0;
    int videoTries_ = 0;    // videos asked for on the secret hero's tile
    int startTries_ = 0;    // start pressed on the hero choice
    bool talentsSeen_ = false;
    int talentTry_ = 0, lastTalent_ = -1, pointsBefore_ = 0;
    int idle_ = 0;           // looks in a row without an action
    std::string lastScreen_;
    std::string mapState_;       // what the map showed when the bot last entered a card
    std::vector<int> refused_;   // cards entered without effect on that map
    int lastPick_ = -1;
    int futileSkips_ = 0;        // skips in a row that left the map as it was
    std::vector<std::string> shopTried_;  // offers tried this shop visit
    std::vector<int> choicesTried_;       // node screen choices tried this visit
    int lastBag_ = -1;                    // the bags when the backpack was last left
    int packMoves_ = 0;
    std::vector<std::string> packTried_;  // moves tried this backpack visit
};
