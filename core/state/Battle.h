#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

// A worn piece inside a stored hero.
struct BattleEquip {
    std::string name;
    int level = 0;
    OrderedMap<std::string, float> propertys;
    std::vector<std::string> skills;
};

QB_JSON_RECORD(BattleEquip, name, level, propertys, skills)

// A stored hero of the hall of fame; the key order is also the QR payload's.
struct Battle {
    std::string UUid;
    int version = 0;
    std::string name;
    int level = 0;
    int win = 0;
    int all = 0;
    OrderedMap<std::string, float> propertys;
    std::vector<std::optional<std::string>> skills;
    std::vector<std::optional<BattleEquip>> equips;
    std::string bz;
    int gl = 0;
};

QB_JSON_RECORD(Battle, UUid, version, name, level, win, all, propertys, skills, equips, bz, gl)

// The outcome of the challenges against one scanned hero.
struct Fighter {
    std::string UUid;
    int fight = 0;
    int win = 0;
    int lose = 0;
};
QB_JSON_RECORD(Fighter, UUid, fight, win, lose)
