#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"

// Node kinds, derived from a node's roll name.
enum class SceneType : int {
    common = 0, elite = 1, next = 2, eventlist = 3, shop = 4, fish = 5, train = 6,
    rest = 7, pray = 8, post = 9, grave = 10, boss = 11, special = 12, win = 13
};

// One map node of a chapter's queue; saved with the run in scene.txt.
struct SceneGameData {
    int canClose = 0;
    std::string type;
    std::string scene;
    float cost = 0;
    std::string icon;
    std::string des;
    std::string closeTip;
    std::string Button_text;
    std::vector<int> trainDatas;
    float ExpPer = 0;
    int monsterLevel = 0;
};
QB_JSON_RECORD(SceneGameData, canClose, type, scene, cost, icon, des, closeTip, Button_text, trainDatas, ExpPer,
               monsterLevel)
