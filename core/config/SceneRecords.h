#pragma once
// Rows of the run tables: chapters, fights, rewards, node screens, talents, achievements, music.
// Members are the JSON keys, in the order the records declare them.
#include <string>
#include <vector>

#include "engine/json/Json.h"

// The whole of music_config/music_config.json: music key to clip name.
struct MusicDataConfig {
    OrderedMap<std::string, std::string> music_config;
};
QB_JSON_RECORD(MusicDataConfig, music_config)

// One entry of a chapter's node pool.
struct SceneData2 {
    std::string Roll;
    int min = 0;
    int max = 0;
    int rank = 0;
};
QB_JSON_RECORD(SceneData2, Roll, min, max, rank)

// One row of scene_config/scene_config.json: a chapter.
struct SceneData {
    std::string Name;
    std::string DesName;
    int Tili = 0;
    std::string Bg;
    OrderedMap<std::string, SceneData2> Event;
};
QB_JSON_RECORD(SceneData, Name, DesName, Tili, Bg, Event)

// One row of scene_config/enemylist_config.json: a fight node kind.
struct EnemyListData {
    std::string Name;
    float Tili_cost = 0;
    std::string Button_text;
    std::string Close_tip;
    OrderedMap<std::string, std::string> Enemy_group;
};
QB_JSON_RECORD(EnemyListData, Name, Tili_cost, Button_text, Close_tip, Enemy_group)

// One row of role_config/monstergroup_config.json: monsters and their rewards.
struct MonsterGroupData {
    std::string Name;
    std::string des;
    std::string pic;
    std::string Weapon_roll;
    int weapon_level = 0;
    int Card_num = 0;
    float Weapon_per = 0;
    std::string Card_roll;
    float Card_per = 0;
    OrderedMap<std::string, float> Weapon_num;
    OrderedMap<std::string, std::string> Enemy;
};
QB_JSON_RECORD(MonsterGroupData, Name, des, pic, Weapon_roll, weapon_level, Card_num, Weapon_per, Card_roll, Card_per, Weapon_num, Enemy)

// One row of card_config/card_roll.json: a card roll.
struct CardRollData {
    std::string Number;
    std::string des;
    OrderedMap<std::string, int> Rare;
    OrderedMap<std::string, int> Tag;
};
QB_JSON_RECORD(CardRollData, Number, des, Rare, Tag)

// One row of weapon_config/weapon_roll.json: an equipment roll.
struct WeaponRollData {
    std::string Number;
    std::string des;
    OrderedMap<std::string, int> Rare;
    OrderedMap<std::string, int> type;
};
QB_JSON_RECORD(WeaponRollData, Number, des, Rare, type)

// One row of scene_config/reward_medic.json: a potion roll.
struct RewardMedicData {
    std::string Number;
    std::string des;
    OrderedMap<std::string, float> Medic_rank;
    OrderedMap<std::string, std::string> Medic;
};
QB_JSON_RECORD(RewardMedicData, Number, des, Medic_rank, Medic)

// One row of scene_config/medic_config.json: a potion template.
struct MedicData {
    std::string Number;
    std::string des;
    std::string pic;
    int Price = 0;
    OrderedMap<std::string, std::string> Effect;
    OrderedMap<std::string, int> Num1;
    OrderedMap<std::string, int> Num2;
    OrderedMap<std::string, int> Num3;
    OrderedMap<std::string, int> Num4;
};
QB_JSON_RECORD(MedicData, Number, des, pic, Price, Effect, Num1, Num2, Num3, Num4)

// One row of scene_config/reward_gold.json: a gold reward.
struct RewardGoldData {
    std::string Number;
    std::string des;
    OrderedMap<std::string, int> Num;
};
QB_JSON_RECORD(RewardGoldData, Number, des, Num)

// One row of scene_config/eventlist_config.json: an event node kind.
struct EventListData {
    std::string Name;
    OrderedMap<std::string, std::string> Event;
};
QB_JSON_RECORD(EventListData, Name, Event)

// One choice of an event.
struct ChooseData {
    std::string Cost_type;
    std::string Cost;
    float Cost_num = 0;
    float Gailv = 0;
    int Reward_num = 0;
    int Reward_end = 0;
    int Punish_num = 0;
    int Punish_end = 0;
    std::string extra_cost;
    std::string Des;
    std::string reward;
    std::string Tip;
    std::string Reward_type;
    std::string Reward_tip;
    std::string Punish_type;
    std::string Punish;
    std::string Punish_tip;
};
QB_JSON_RECORD(ChooseData, Cost_type, Cost, Cost_num, Gailv, Reward_num, Reward_end, Punish_num, Punish_end, extra_cost, Des, reward, Tip, Reward_type, Reward_tip, Punish_type, Punish, Punish_tip)

// One row of scene_config/event_config.json: an event.
struct EventConfigData {
    std::string Name;
    int Tili_cost = 0;
    std::string Button_text;
    std::string Close_tip;
    int Choose_num = 0;
    std::string Des;
    std::string Des2;
    std::string Pic;
    std::string Pic2;
    ChooseData Choose1;
    ChooseData Choose2;
    ChooseData Choose3;
    ChooseData Choose4;
};
QB_JSON_RECORD(EventConfigData, Name, Tili_cost, Button_text, Close_tip, Choose_num, Des, Des2, Pic, Pic2, Choose1, Choose2, Choose3, Choose4)

// One row of scene_config/shop_config.json: a shop.
struct ShopData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Des;
    std::string Button_text;
    std::string Close_tip;
    std::string Weapon_roll;
    std::string Card_roll;
    std::string Medic_roll;
    int Renew_cost = 0;
};
QB_JSON_RECORD(ShopData, Name, Tili_cost, Pic, Des, Button_text, Close_tip, Weapon_roll, Card_roll, Medic_roll, Renew_cost)

// One row of scene_config/fish_roll.json: a fishing spot.
struct FishRollData {
    std::string Number;
    std::string des;
    std::string Pic;
    std::string Des;
    float Tili_cost = 0;
    std::string Button_text;
    std::string Close_tip;
    OrderedMap<std::string, float> Reward_rank;
    OrderedMap<std::string, std::string> Reward_roll;
};
QB_JSON_RECORD(FishRollData, Number, des, Pic, Des, Tili_cost, Button_text, Close_tip, Reward_rank, Reward_roll)

// One option of a training node.
struct TrainChooseData {
    std::string Des;
    std::string Tip;
    int Cost = 0;
    int Cost_up = 0;
    int Strength = 0;
    int Agility = 0;
    int Intellect = 0;
    std::string Enemy_roll;
    float Exp_per = 0;
};
QB_JSON_RECORD(TrainChooseData, Des, Tip, Cost, Cost_up, Strength, Agility, Intellect, Enemy_roll, Exp_per)

// One row of scene_config/Train_config.json: a training node.
struct TrainData {
    std::string Name;
    int Tili_cost = 0;
    std::string Button_text;
    std::string Pic;
    std::string Des;
    std::string Des2;
    std::string Close_tip;
    TrainChooseData Choose1;
    TrainChooseData Choose2;
    TrainChooseData Choose3;
    TrainChooseData Choose4;
};
QB_JSON_RECORD(TrainData, Name, Tili_cost, Button_text, Pic, Des, Des2, Close_tip, Choose1, Choose2, Choose3, Choose4)

// One option of a rest node.
struct RestChooseData {
    std::string Des;
    std::string Tip;
    int Cost = 0;
    int Costup = 0;
    float Hp_rec = 0;
    float Mp_rec = 0;
};
QB_JSON_RECORD(RestChooseData, Des, Tip, Cost, Costup, Hp_rec, Mp_rec)

// One row of scene_config/rest_config.json: a rest node.
struct RestData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Pic2;
    std::string Des;
    std::string Des2;
    std::string Button_text;
    std::string Close_tip;
    RestChooseData Choose1;
    RestChooseData Choose2;
    RestChooseData Choose3;
};
QB_JSON_RECORD(RestData, Name, Tili_cost, Pic, Pic2, Des, Des2, Button_text, Close_tip, Choose1, Choose2, Choose3)

// One option of a prayer node.
struct PrayChooseData {
    std::string Des;
    std::string Tip;
    std::string Tip2;
    int Gold = 0;
    int Gold_up = 0;
    int Luck = 0;
    float Hp_rec = 0;
    float Mp_rec = 0;
};
QB_JSON_RECORD(PrayChooseData, Des, Tip, Tip2, Gold, Gold_up, Luck, Hp_rec, Mp_rec)

// One row of scene_config/Pray_config.json: a prayer node.
struct PrayData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Des;
    std::string Des2;
    std::string Button_text;
    std::string Close_tip;
    PrayChooseData Choose1;
    PrayChooseData Choose2;
};
QB_JSON_RECORD(PrayData, Name, Tili_cost, Pic, Des, Des2, Button_text, Close_tip, Choose1, Choose2)

// One row of scene_config/Post_config.json: a post node.
struct PostData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Des;
    std::string Button_text;
    std::string Close_tip;
    std::string Tip;
};
QB_JSON_RECORD(PostData, Name, Tili_cost, Pic, Des, Button_text, Close_tip, Tip)

// One row of scene_config/Grave_config.json: a grave node.
struct GraveData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Des;
    std::string Button_text;
    std::string Close_tip;
    std::string Tip;
    int Weapon_num = 0;
    int Card_num = 0;
    std::string Medic_roll;
};
QB_JSON_RECORD(GraveData, Name, Tili_cost, Pic, Des, Button_text, Close_tip, Tip, Weapon_num, Card_num, Medic_roll)

// One row of scene_config/Next_config.json: a chapter exit node.
struct NextData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Des;
    std::string Button_text;
    std::string Close_tip;
    std::string Tip;
};
QB_JSON_RECORD(NextData, Name, Tili_cost, Pic, Des, Button_text, Close_tip, Tip)

// One row of scene_config/Win_config.json: the final node of a run.
struct WinData {
    std::string Name;
    int Tili_cost = 0;
    std::string Pic;
    std::string Des;
    std::string Button_text;
    std::string Close_tip;
    std::string Tip;
};
QB_JSON_RECORD(WinData, Name, Tili_cost, Pic, Des, Button_text, Close_tip, Tip)

// The reward block of a talent.
struct GiftRewardData {
    std::string Type;
    int Num = 0;
    std::string Other;
};
QB_JSON_RECORD(GiftRewardData, Type, Num, Other)

// One row of gift_config/gift_config.json: a talent.
struct GiftData {
    std::string Number;
    int Maxlevel = 0;
    int Cost = 0;
    GiftRewardData Reward;
};
QB_JSON_RECORD(GiftData, Number, Maxlevel, Cost, Reward)

// One row of gift_config/gift_level.json: the account level table.
struct GiftLevelData {
    int level = 0;
    int Exp = 0;
};
QB_JSON_RECORD(GiftLevelData, level, Exp)

// One row of achieve_config/achieve_config.json: an achievement.
struct AchieveConfigData {
    std::string Number;
    std::string Name;
    std::string Des;
    std::string Type;
    int Num = 0;
};
QB_JSON_RECORD(AchieveConfigData, Number, Name, Des, Type, Num)
