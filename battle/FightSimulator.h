#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Plays fights between a shipped hero and a shipped monster group without a
// screen: auto fight on, fixed 1/60 s frames, until one side is gone (or ten
// minutes of game time have passed).  A developer tool and a test fixture.
class FightSimulator {
public:
    struct Options {
        std::string group;      // a monster group, or "all" for every group in turn
        std::string hero;       // a hero row, or "all" (default) for every hero in turn
        int level = 1;          // the hero's level
        int difficulty = 0;     // the profile's difficulty
        uint64_t seed = 1;      // fight k plays with seed + k
        int fights = 1;
        int first = 0;          // the number of the first fight, so a long series plays in slices
        int allies = 0;         // allied heroes beside the player's hero (the other hero rows in turn)
        bool log = false;       // keep the hit log
        float maxSeconds = 600;
        // Count the frames in which nothing can happen instead of stepping
        // them (RoleMgr::Unattended); false steps every frame in full.
        bool countQuietFrames = true;
    };

    struct Result {
        std::string group, hero;
        std::string winner;  // "hero", "enemy" or "none" (time ran out)
        float seconds = 0;
        long frames = 0;
        long countedFrames = 0;  // of them, frames counted rather than stepped
        long hits = 0;
        std::vector<std::string> log;
    };

    // One fight; the tables must be loaded.
    static Result Play(const std::string& group, const std::string& hero, const Options& options, uint64_t seed);
    // Every fight of the options, one line each and a summary; false when an
    // option names no row or a fight ran out of time.
    static bool Run(const Options& options, std::ostream& out);
    // The command line: GROUP [--hero NAME] [--level N] [--difficulty D]
    // [--fights N] [--first K] [--log]; the seed comes from --seed.
    static int Main(const std::vector<std::string>& args, uint64_t seed, std::ostream& out);

    // One line of a result.
    static std::string Line(const Result& r);
};
