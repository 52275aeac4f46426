#pragma once
#include <string>

struct Battle;

// Checks a stored hero that came from outside the game (a scanned QR code)
// before anything uses it: every name must be a row of the tables and every
// number, list and text within the bounds the game itself produces.
class BattleCheck {
public:
    BattleCheck() = delete;

    // Upper bounds of what a hero of this game can hold.
    static constexpr int kMaxLevel = 999;
    static constexpr int kMaxCount = 1000000;  // win, all, version
    static constexpr int kMaxGold = 100000000;
    static constexpr float kMaxStat = 1.0e6f;
    static constexpr size_t kMaxStats = 32;
    static constexpr size_t kMaxSkills = 32;
    static constexpr size_t kMaxEquips = 8;
    static constexpr size_t kMaxEquipSkills = 16;
    static constexpr size_t kMaxUUid = 40;

    // Empty when the hero may be used; else what is wrong with it.
    static std::string Refusal(const Battle& battle);
};
