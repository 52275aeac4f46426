/*
 * Checks the game's JSON tables and screen templates and collects the mistakes as a list of
 * problems instead of stopping at the first. Static descriptions give the files, the fields of
 * their records, their key fields and the lookups that search them. A run reads and validates the
 * files, tries the game's own loader, indexes the rows by key, and then applies rules that follow
 * keys from one table to another. These steps share the rows, the indexes and the problem list, so
 * reading and indexing must come before the rules. The skill check must also precede the animation
 * check, which uses the animations it gathers. The entry point prints the list and turns it into
 * an exit code.
 */
#include "tools/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/CommonConfig.h"
#include "core/state/FileMgr.h"
#include "engine/json/Json.h"
#include "core/config/JsonDataMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"

namespace {

// Field layouts of every record, in declaration order. Kinds: s text, i int,
// f float, b bool, ms/mf/mi maps of text/float/int, R:X a nested record X,
// L:X a list of X, M:X a map of X.
struct RecordLayout {
    // The name that Files() gives as a table's record and that other layouts write after "R:",
    // "L:" or "M:".
    const char* name;
    // Items are "name:kind" separated by blanks. Layouts splits at the first colon, so
    // "Quality:R:EquipQuality" becomes the field Quality of kind "R:EquipQuality".
    const char* fields;
};
// Names are compared exactly, so upper and lower case must match the JSON. A field in a row that
// is not listed here is reported, while a listed field that a row leaves out is not. A record
// named after "R:", "L:" or "M:" needs a row of its own here, because the validator fetches it
// with at(), which throws for an unknown name.
const RecordLayout kRecords[] = {
    {"RoleData", "Name:s att_type:s Desname:s Level:i Scale:f unlock:i Pic:s Pic1:s MIn_level:i Type:s Ai_type:s Price_win:f Price_add:f Exp:f Exp_add:f Quality:mf Skill:ms Equip:ms Gift:ms"},
    {"LvData", "level:i Exp:f"},
    {"Qulity", "Name:f Desname:s Health:f Health_regeneration:f Mana:f Mana_regeneration:f Speed:f Att:f Armor:f Dodge:f Physical_res:f Magic_res:f"},
    {"QualityConfig", "Strength:R:Qulity Agility:R:Qulity Intellect:R:Qulity"},
    {"AiCeng", "Hp_perMax:f Hp_perMin:f Mana_perMax:f Mana_perMin:f Skillnum_max:i Skill_gailv:mf"},
    {"AiData", "Number:s Des:s ceng:L:AiCeng"},
    {"EquipQuality", "Strength:f Agility:f Intellect:f Lucky:f Health:f Shield:f Health_regeneration:f Mana:f Mana_regeneration:f Speed:f Att:f Armor:f Dodge:f Crit_rate:f Crit_damage:f Crit_rate2:f Crit_damage2:f Damage_res:f Physical_res:f Magic_res:f Life_steal:f"},
    {"EquipData", "Number:s Number2:i Type2:i Rare:i Level:i price:f price_up:f Des1:s Des2:s Pic1:s Pic2:s Pic3:s Type:i Is_lock:i Gailv:f att_skill:s Extra_skill:s Quality_per1:f Quality_per2:f Quality_random:s skill_random:s Quality:R:EquipQuality Quality2:R:EquipQuality Quality_up:R:EquipQuality Quality_up2:R:EquipQuality"},
    {"QualityRandomData", "Number:s Number2:i Level:i Des:s Num:i Quality:R:EquipQuality"},
    {"SkillRandomData", "Number:s Number2:i Level:i Des:s Num:i skill:mf"},
    {"WeaponRareData", "Rare:i Color2:s Color:s R:f G:f B:f"},
    {"Target", "Need_choose:b Target_type:s Target_moren:s Target_initial:s Target_initial2:s No_role:b Teshu:s TeshuNum:f Teshu_tishi:s Target_scope:s Damage_per:f Number:i Special_target:s"},
    {"Xiaoguo", "Effect:s Special:s Texiao_name:s Ring:s Damage:s buff1:s buff2:s Animator:s Time:i Cishu:i Texiao_interval:f Time_first:f Time_interval:f"},
    {"SkillData", "Number:s help:i Level:i rare:i Card:s Des_name:s Des_type:s Des:s Des2:s Des_tar:s Des_tar_2:s Des_tar_3:s Des_cost:s Pic1:s Pic2:s Pic3:s Texiao_name:s Quality:s Animator:s Animator2:s Cd:f Cost:s Cost_interval:f Cost1:s Cost2:s Chufa_type:s Chufa_gailv:f Skill_type:i Skill_ai:i Target:R:Target Xiaoguo1:R:Xiaoguo Xiaoguo2:R:Xiaoguo"},
    {"CardData", "Number:s Skill:s Name:s price:i Type:i Rare:i Is_lock:i Gailv:f Tag:mi"},
    {"CardTagData", "Tag:i Des:s Group:i"},
    {"CardPic", "Rare:i Bg1:s Bg2:s Color:s R:f G:f B:f"},
    {"SkillRandomData2", "Number:s skill:mi"},
    {"QualityData", "Number:s Number2:i Level:i Strength:f Agility:f Intellect:f"},
    {"CostData", "Number:s Des1:s Des2:s Hp_cur:f Mana_cur:f Hp:f Mana:f Strength:f Agility:f Intellect:f Lucky:f"},
    {"Damage", "animator:s Damage_type:s Damage_base:f att_per:f Strength_per:f Agility_per:f Intellect_per:f Extra_type:b Extra_per:f Extra_quality:s"},
    {"DamageData", "Number:s Desname:s Des1:s Des2:s Damage1:R:Damage"},
    {"BuffData", "Number:s Des_name:s Des:s Pic:s Level:i Time:f Type:s Texiao:s Texiao2:s Float:mf String:ms"},
    {"EffectData", "Number:s Des1:s Des2:s Type:s Float:mf String:ms"},
    {"SpecialData", "Number:s Des_name:s Des1:s Level:i Special:s Pic:s Type:s Texiao:s Float:mf String:ms"},
    {"PosData", "Number:i c1:i c2:i c3:i c4:i c5:i c6:i c7:i c8:i f1:i f2:i f3:i f4:i f5:i f6:i f7:i f8:i f9:i round1:mi round2:mi round3:mi round4:mi"},
    {"AnimatorDataTexiao", "R:f G:f B:f A:f Scale:f"},
    {"AnimatorData", "Number:s Des1:s Move:s speed:f Event:ms Texiao:R:AnimatorDataTexiao"},
    {"TexiaoAnimatorData", "isloop:i timelimit:i name:s bullet:s line:s pos_x:f pos_y:f pos_z:f rot_x:f rot_y:f rot_z:f R:f G:f B:f A:f Scale:f"},
    {"AnimatorEventData", "time:i Number:s Music:s Event:s Texiao:R:TexiaoAnimatorData"},
    {"ParticalData", "isloop:i Number:s Des1:s Name:s Time:i PosType:i"},
    {"TexiaoData", "Number:s Path:s help1:s Scale_x:f Scale_y:f Scale_z:f Pic:ms"},
    {"SceneData2", "Roll:s min:i max:i rank:i"},
    {"SceneData", "Name:s DesName:s Tili:i Bg:s Event:M:SceneData2"},
    {"EnemyListData", "Name:s Tili_cost:f Button_text:s Close_tip:s Enemy_group:ms"},
    {"MonsterGroupData", "Name:s des:s pic:s Weapon_roll:s weapon_level:i Card_num:i Weapon_per:f Card_roll:s Card_per:f Weapon_num:mf Enemy:ms"},
    {"CardRollData", "Number:s des:s Rare:mi Tag:mi"},
    {"WeaponRollData", "Number:s des:s Rare:mi type:mi"},
    {"RewardMedicData", "Number:s des:s Medic_rank:mf Medic:ms"},
    {"MedicData", "Number:s des:s pic:s Price:i Effect:ms Num1:mi Num2:mi Num3:mi Num4:mi"},
    {"RewardGoldData", "Number:s des:s Num:mi"},
    {"EventListData", "Name:s Event:ms"},
    {"ChooseData", "Cost_type:s Cost:s Cost_num:f Gailv:f Reward_num:i Reward_end:i Punish_num:i Punish_end:i extra_cost:s Des:s reward:s Tip:s Reward_type:s Reward_tip:s Punish_type:s Punish:s Punish_tip:s"},
    {"EventConfigData", "Name:s Tili_cost:i Button_text:s Close_tip:s Choose_num:i Des:s Des2:s Pic:s Pic2:s Choose1:R:ChooseData Choose2:R:ChooseData Choose3:R:ChooseData Choose4:R:ChooseData"},
    {"ShopData", "Name:s Tili_cost:i Pic:s Des:s Button_text:s Close_tip:s Weapon_roll:s Card_roll:s Medic_roll:s Renew_cost:i"},
    {"FishRollData", "Number:s des:s Pic:s Des:s Tili_cost:f Button_text:s Close_tip:s Reward_rank:mf Reward_roll:ms"},
    {"TrainChooseData", "Des:s Tip:s Cost:i Cost_up:i Strength:i Agility:i Intellect:i Enemy_roll:s Exp_per:f"},
    {"TrainData", "Name:s Tili_cost:i Button_text:s Pic:s Des:s Des2:s Close_tip:s Choose1:R:TrainChooseData Choose2:R:TrainChooseData Choose3:R:TrainChooseData Choose4:R:TrainChooseData"},
    {"RestChooseData", "Des:s Tip:s Cost:i Costup:i Hp_rec:f Mp_rec:f"},
    {"RestData", "Name:s Tili_cost:i Pic:s Pic2:s Des:s Des2:s Button_text:s Close_tip:s Choose1:R:RestChooseData Choose2:R:RestChooseData Choose3:R:RestChooseData"},
    {"PrayChooseData", "Des:s Tip:s Tip2:s Gold:i Gold_up:i Luck:i Hp_rec:f Mp_rec:f"},
    {"PrayData", "Name:s Tili_cost:i Pic:s Des:s Des2:s Button_text:s Close_tip:s Choose1:R:PrayChooseData Choose2:R:PrayChooseData"},
    {"PostData", "Name:s Tili_cost:i Pic:s Des:s Button_text:s Close_tip:s Tip:s"},
    {"GraveData", "Name:s Tili_cost:i Pic:s Des:s Button_text:s Close_tip:s Tip:s Weapon_num:i Card_num:i Medic_roll:s"},
    {"NextData", "Name:s Tili_cost:i Pic:s Des:s Button_text:s Close_tip:s Tip:s"},
    {"WinData", "Name:s Tili_cost:i Pic:s Des:s Button_text:s Close_tip:s Tip:s"},
    {"GiftRewardData", "Type:s Num:i Other:s"},
    {"GiftData", "Number:s Maxlevel:i Cost:i Reward:R:GiftRewardData"},
    {"GiftLevelData", "level:i Exp:i"},
    {"AchieveConfigData", "Number:s Name:s Des:s Type:s Num:i"},
    {"MusicDataConfig", "music_config:ms"},
};

}  // namespace

// Each entry gives a path below the tables folder, the root key that holds the rows, and the
// record the rows follow. An empty root key means that the whole file is one record. The root key
// does not always equal the file name: pos_config.json holds "card_config",
// monstergroup_config.json "enemylist_config", event_config.json "rest_config" and
// Post_config.json "Train_config". Load reads the files in this order, so its problems come out in
// this order too.
const std::vector<DataCheck::TableFile>& DataCheck::Files() {
    static const std::vector<TableFile> files = {
        {"role_config/hero_config.json", "hero_config", "RoleData"},
        {"role_config/lv_config.json", "lv_config", "LvData"},
        {"quality_config/quality_config.json", "", "QualityConfig"},
        {"ai_config/ai_config.json", "ai_config", "AiData"},
        {"weapon_config/weapon_config.json", "weapon_config", "EquipData"},
        {"weapon_config/att_skill.json", "att_skill", "SkillData"},
        {"weapon_config/quality_random.json", "quality_random", "QualityRandomData"},
        {"weapon_config/skill_random.json", "skill_random", "SkillRandomData"},
        {"weapon_config/weapon_rare.json", "weapon_rare", "WeaponRareData"},
        {"skill_config/buff_config.json", "buff_config", "BuffData"},
        {"card_config/card_config.json", "card_config", "CardData"},
        {"skill_config/cost_config.json", "cost_config", "CostData"},
        {"skill_config/damage_config.json", "damage_config", "DamageData"},
        {"skill_config/effect_config.json", "effect_config", "EffectData"},
        {"skill_config/quality_config.json", "quality_config", "QualityData"},
        {"skill_config/pos_config.json", "card_config", "PosData"},
        {"skill_config/skill1_config.json", "skill1_config", "SkillData"},
        {"skill_config/skill2_config.json", "skill2_config", "SkillData"},
        {"animator/role_animator.json", "role_animator", "AnimatorData"},
        {"animator/texiao_config.json", "texiao_config", "TexiaoData"},
        {"weapon_config/weapon_skill.json", "weapon_skill", "SkillData"},
        {"card_config/card_tag.json", "card_tag", "CardTagData"},
        {"skill_config/special_config.json", "special_config", "SpecialData"},
        {"animator/bullet_animator.json", "bullet_animator", "AnimatorData"},
        {"animator/event_animator.json", "event_animator", "AnimatorEventData"},
        {"animator/texiao_animator.json", "texiao_animator", "AnimatorEventData"},
        {"card_config/card_pic.json", "card_config", "CardPic"},
        {"animator/partical_config.json", "partical_config", "ParticalData"},
        {"animator/line_config.json", "line_animator", "ParticalData"},
        {"skill_config/skill1_random.json", "skill1_random", "SkillRandomData2"},
        {"skill_config/skill2_random.json", "skill2_random", "SkillRandomData2"},
        {"skill_config/ring_config.json", "ring_config", "SpecialData"},
        {"scene_config/scene_config.json", "scene_config", "SceneData"},
        {"scene_config/enemylist_config.json", "enemylist_config", "EnemyListData"},
        {"role_config/monstergroup_config.json", "enemylist_config", "MonsterGroupData"},
        {"card_config/card_roll.json", "card_roll", "CardRollData"},
        {"weapon_config/weapon_roll.json", "weapon_roll", "WeaponRollData"},
        {"scene_config/eventlist_config.json", "eventlist_config", "EventListData"},
        {"scene_config/event_config.json", "rest_config", "EventConfigData"},
        {"scene_config/shop_config.json", "shop_config", "ShopData"},
        {"scene_config/fish_roll.json", "fish_roll", "FishRollData"},
        {"scene_config/Train_config.json", "Train_config", "TrainData"},
        {"scene_config/rest_config.json", "rest_config", "RestData"},
        {"scene_config/Pray_config.json", "Pray_config", "PrayData"},
        {"scene_config/Post_config.json", "Train_config", "PostData"},
        {"scene_config/Grave_config.json", "Grave_config", "GraveData"},
        {"gift_config/gift_config.json", "gift_config", "GiftData"},
        {"gift_config/gift_level.json", "gift_level", "GiftLevelData"},
        {"scene_config/reward_medic.json", "reward_medic", "RewardMedicData"},
        {"scene_config/medic_config.json", "medic_config", "MedicData"},
        {"scene_config/reward_gold.json", "reward_gold", "RewardGoldData"},
        {"scene_config/Next_config.json", "Next_config", "NextData"},
        {"scene_config/Win_config.json", "Win_config", "WinData"},
        {"music_config/music_config.json", "", "MusicDataConfig"},
        {"achieve_config/achieve_config.json", "achieve_config", "AchieveConfigData"},
    };
    return files;
}

namespace {

using json::Node;

// One parsed item of a layout. The kind keeps everything after the first colon, such as "mf" or
// "L:AiCeng", and ValidateValue takes it apart.
struct FieldLayout {
    std::string name;
    std::string kind;
};

// The layouts are parsed once, on the first call, and shared afterwards. The field vectors keep
// declaration order, which FieldNames passes on, while the map sorts the records by name.
const std::map<std::string, std::vector<FieldLayout>>& Layouts() {
    static const auto layouts = [] {
        std::map<std::string, std::vector<FieldLayout>> out;
        for (const RecordLayout& r : kRecords) {
            std::vector<FieldLayout> fields;
            std::istringstream in(r.fields);
            std::string item;
            // Extraction splits at white space, so a layout item must not contain a blank.
            while (in >> item) {
                auto colon = item.find(':');
                fields.push_back({item.substr(0, colon), item.substr(colon + 1)});
            }
            out[r.name] = std::move(fields);
        }
        return out;
    }();
    return layouts;
}

// Key field of each keyed table (the field its lookup matches; card rows are
// labelled by their Number).
const std::map<std::string, std::string>& KeyFields() {
    // The two single-object files, quality_config/quality_config.json and music_config.json, have
    // no entry because they hold no rows. A file listed in Lookups must have one, since BuildIndex
    // uses at() and would throw. Number keys such as "level", "Rare" and "Tag" are turned into
    // text by KeyText.
    static const std::map<std::string, std::string> keys = {
        {"role_config/hero_config.json", "Name"}, {"role_config/lv_config.json", "level"},
        {"ai_config/ai_config.json", "Number"}, {"weapon_config/weapon_config.json", "Number"},
        {"weapon_config/att_skill.json", "Number"}, {"weapon_config/quality_random.json", "Number"},
        {"weapon_config/skill_random.json", "Number"}, {"weapon_config/weapon_rare.json", "Rare"},
        {"skill_config/buff_config.json", "Number"}, {"card_config/card_config.json", "Number"},
        {"skill_config/cost_config.json", "Number"}, {"skill_config/damage_config.json", "Number"},
        {"skill_config/effect_config.json", "Number"}, {"skill_config/quality_config.json", "Number"},
        {"skill_config/pos_config.json", "Number"}, {"skill_config/skill1_config.json", "Number"},
        {"skill_config/skill2_config.json", "Number"}, {"animator/role_animator.json", "Number"},
        {"animator/texiao_config.json", "Number"}, {"weapon_config/weapon_skill.json", "Number"},
        {"card_config/card_tag.json", "Tag"}, {"skill_config/special_config.json", "Number"},
        {"animator/bullet_animator.json", "Number"}, {"animator/event_animator.json", "Number"},
        {"animator/texiao_animator.json", "Number"}, {"card_config/card_pic.json", "Rare"},
        {"animator/partical_config.json", "Number"}, {"animator/line_config.json", "Number"},
        {"skill_config/skill1_random.json", "Number"}, {"skill_config/skill2_random.json", "Number"},
        {"skill_config/ring_config.json", "Number"}, {"scene_config/scene_config.json", "Name"},
        {"scene_config/enemylist_config.json", "Name"}, {"role_config/monstergroup_config.json", "Name"},
        {"card_config/card_roll.json", "Number"}, {"weapon_config/weapon_roll.json", "Number"},
        {"scene_config/eventlist_config.json", "Name"}, {"scene_config/event_config.json", "Name"},
        {"scene_config/shop_config.json", "Name"}, {"scene_config/fish_roll.json", "Number"},
        {"scene_config/Train_config.json", "Name"}, {"scene_config/rest_config.json", "Name"},
        {"scene_config/Pray_config.json", "Name"}, {"scene_config/Post_config.json", "Name"},
        {"scene_config/Grave_config.json", "Name"}, {"gift_config/gift_config.json", "Number"},
        {"gift_config/gift_level.json", "level"}, {"scene_config/reward_medic.json", "Number"},
        {"scene_config/medic_config.json", "Number"}, {"scene_config/reward_gold.json", "Number"},
        {"scene_config/Next_config.json", "Name"}, {"scene_config/Win_config.json", "Name"},
        {"achieve_config/achieve_config.json", "Number"},
    };
    return keys;
}

// Lookup tables by the name used in messages: the files they search, in order.
const std::map<std::string, std::vector<std::string>>& Lookups() {
    // Where a lookup lists several files they share one key space, and the earlier file wins when
    // a key occurs twice. Thus a key of skill2_config.json that skill1_config.json already has is
    // reported and never found. The basic attacks in att_skill.json form a lookup of their own and
    // are not part of "skill_config". The name "skill quality_config" keeps that table apart from
    // the single-object quality file of the roles.
    static const std::map<std::string, std::vector<std::string>> lookups = {
        {"hero_config", {"role_config/hero_config.json"}},
        {"lv_config", {"role_config/lv_config.json"}},
        {"ai_config", {"ai_config/ai_config.json"}},
        {"weapon_config", {"weapon_config/weapon_config.json"}},
        {"att_skill", {"weapon_config/att_skill.json"}},
        {"quality_random", {"weapon_config/quality_random.json"}},
        {"skill_random", {"weapon_config/skill_random.json"}},
        {"weapon_rare", {"weapon_config/weapon_rare.json"}},
        {"buff_config", {"skill_config/buff_config.json"}},
        {"card_config", {"card_config/card_config.json"}},
        {"cost_config", {"skill_config/cost_config.json"}},
        {"damage_config", {"skill_config/damage_config.json"}},
        {"effect_config", {"skill_config/effect_config.json"}},
        {"skill quality_config", {"skill_config/quality_config.json"}},
        {"pos_config", {"skill_config/pos_config.json"}},
        {"skill_config", {"skill_config/skill1_config.json", "skill_config/skill2_config.json",
                          "weapon_config/weapon_skill.json"}},
        {"animator_config", {"animator/role_animator.json", "animator/bullet_animator.json"}},
        {"event_animator", {"animator/event_animator.json", "animator/texiao_animator.json"}},
        {"card_tag", {"card_config/card_tag.json"}},
        {"special_config", {"skill_config/special_config.json"}},
        {"card_pic", {"card_config/card_pic.json"}},
        {"partical_config", {"animator/partical_config.json"}},
        {"line_config", {"animator/line_config.json"}},
        {"ring_config", {"skill_config/ring_config.json"}},
        {"scene_config", {"scene_config/scene_config.json"}},
        {"enemylist_config", {"scene_config/enemylist_config.json"}},
        {"monstergroup_config", {"role_config/monstergroup_config.json"}},
        {"card_roll", {"card_config/card_roll.json"}},
        {"weapon_roll", {"weapon_config/weapon_roll.json"}},
        {"eventlist_config", {"scene_config/eventlist_config.json"}},
        {"event_config", {"scene_config/event_config.json"}},
        {"shop_config", {"scene_config/shop_config.json"}},
        {"fish_roll", {"scene_config/fish_roll.json"}},
        {"Train_config", {"scene_config/Train_config.json"}},
        {"rest_config", {"scene_config/rest_config.json"}},
        {"Pray_config", {"scene_config/Pray_config.json"}},
        {"Post_config", {"scene_config/Post_config.json"}},
        {"Grave_config", {"scene_config/Grave_config.json"}},
        {"gift_config", {"gift_config/gift_config.json"}},
        {"gift_level", {"gift_config/gift_level.json"}},
        {"reward_medic", {"scene_config/reward_medic.json"}},
        {"medic_config", {"scene_config/medic_config.json"}},
        {"reward_gold", {"scene_config/reward_gold.json"}},
        {"Next_config", {"scene_config/Next_config.json"}},
        {"Win_config", {"scene_config/Win_config.json"}},
        {"achieve_config", {"achieve_config/achieve_config.json"}},
        {"skill1_random", {"skill_config/skill1_random.json"}},
        {"skill2_random", {"skill_config/skill2_random.json"}},
        {"texiao_config", {"animator/texiao_config.json"}},
    };
    return lookups;
}

// Node kind words in the order the node factory tests them.
const std::vector<std::string> kKindWords = {"common_", "elite_", "eventlist_", "shop_", "fr", "train_", "rest_",
                                             "pray_", "post_", "grave_", "next_", "boss_", "special_", "win_"};

// The node table each kind word reads.
std::string NodeTable(const std::string& word) {
    // The four fight words share one table. The last return serves "win_" and would also answer
    // for an unknown word, so callers pass only words taken from kKindWords.
    if (word == "common_" || word == "elite_" || word == "boss_" || word == "special_") return "enemylist_config";
    if (word == "eventlist_") return "eventlist_config";
    if (word == "shop_") return "shop_config";
    if (word == "fr") return "fish_roll";
    if (word == "train_") return "Train_config";
    if (word == "rest_") return "rest_config";
    if (word == "pray_") return "Pray_config";
    if (word == "post_") return "Post_config";
    if (word == "grave_") return "Grave_config";
    if (word == "next_") return "Next_config";
    return "Win_config";
}

// The keys a role's Quality map may hold. Growth keys end in "_add"; the one for luck is
// "Luck_add" although the stat itself is "Lucky", and CheckRoles has a message of its own for that
// mix-up.
const std::set<std::string> kStatKeys = {
    "Strength", "Agility", "Intellect", "Lucky", "Health", "Mana", "Att", "Armor", "Speed", "Shield", "Dodge",
    "Crit_rate", "Crit_damage", "Crit_rate2", "Crit_damage2", "Physical_res", "Magic_res", "Damage_res",
    "Life_steal", "Health_regeneration", "Mana_regeneration", "Strength_add", "Agility_add", "Intellect_add",
    "Luck_add"};

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

std::string IntText(std::int64_t v) { return std::to_string(v); }

// Holds the state of one check run. Run may be called once per object, because it moves the
// problem list out at the end and the rows and indexes are already filled.
class Checker {
public:
    Checker(std::string tablesDir, std::string resourcesDir)
        : dir_(std::move(tablesDir)), resources_(std::move(resourcesDir)) {
        // Paths are joined by plain concatenation, so a trailing slash is added where it lacks. An
        // empty path stays empty, or it would turn into the root folder "/", and CheckTemplates
        // uses the empty value to skip its work.
        if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
        if (!resources_.empty() && resources_.back() != '/') resources_ += '/';
    }

    // The first three steps fill what the others read. CheckSkills must come before
    // CheckAnimations, which goes through attackAnimations_, and CheckBuiltInKeys needs the game's
    // store loaded by LoadStore. The order of the remaining checks only decides the order of the
    // problems.
    std::vector<DataProblem> Run() {
        Load();
        LoadStore();
        BuildIndex();
        CheckRoles();
        CheckAi();
        CheckEquipment();
        CheckSkills();
        CheckCards();
        CheckPositions();
        CheckAnimations();
        CheckBuffsEffects();
        CheckCombatWords();
        CheckChapters();
        CheckFightNodes();
        CheckNodeTables();
        CheckRollsAndPotions();
        CheckEvents();
        CheckProfileTables();
        CheckBuiltInKeys();
        CheckTemplates();
        return std::move(problems_);
    }

private:
    // A row together with the text that names it in messages: its key, or "#" and its position
    // when it has no usable key.
    struct Row {
        Node node;
        std::string label;
    };

    std::string dir_, resources_;
    std::vector<DataProblem> problems_;
    // Nothing reads this list directly. It keeps the parsed documents for the whole run, because
    // the nodes in rows_, objects_ and index_ belong to them. The nodes are taken before the
    // document is moved in here, so a node has to stay valid when its document moves.
    std::vector<json::Document> docs_;
    std::map<std::string, std::vector<Row>> rows_;       // file -> rows
    std::map<std::string, std::optional<Node>> objects_;  // the two single-object files
    std::map<std::string, std::map<std::string, Row>> index_;  // lookup -> key -> first row
    // The lookup name and the key are joined with a line break, which keeps the two parts
    // distinct. It is used only to say which file holds the first row of a repeated key.
    std::map<std::string, std::string> indexFile_;               // lookup+key -> file of that row
    // A second index of the cards, by their Skill instead of their Number. The outer map has a
    // single entry, "card_config".
    std::map<std::string, std::map<std::string, Row>> cardsBySkill_;

    // Row and field may be empty when a problem concerns a whole file; Format then leaves those
    // parts out.
    void Add(const std::string& file, const std::string& row, const std::string& field, const std::string& msg) {
        problems_.push_back({file, row, field, msg});
    }

    // ---- reading -------------------------------------------------------
    void Load() {
        // Reads and validates the listed files. One that cannot be read or parsed is reported and
        // gets no rows, so later checks see an empty table. Their complaints about missing keys
        // can therefore be a consequence of the problem reported here.
        for (const auto& f : DataCheck::Files()) {
            std::string path = f.path;
            auto text = engine::Files::ReadText(dir_ + path);
            if (!text) {
                Add(path, "", "", "cannot be read");
                continue;
            }
            json::Document doc;
            // Parse returns a value only on failure, and its path says where in the JSON the error
            // lies.
            if (auto err = doc.Parse(*text, path)) {
                Add(path, "", err->path, "not valid JSON: " + err->message);
                continue;
            }
            Node root = doc.root();
            if (root.kind() != Node::Kind::Object) {
                Add(path, "", "", "the file must hold one JSON object");
                docs_.push_back(std::move(doc));
                continue;
            }
            std::string rootKey = f.root;
            // A single-object file is validated as one record and kept in objects_, not in rows_.
            // Problems in it have no row label.
            if (rootKey.empty()) {
                ValidateRecord(path, "", "", root, f.record);
                objects_[path] = root;
            } else {
                auto list = root.find(rootKey);
                // An extra key beside the root key is reported, but the rows under the right key
                // are still read and checked.
                if (root.size() != 1 || !list) {
                    Add(path, "", "", "the object must hold exactly the root key \"" + rootKey + "\"");
                }
                if (list && list->kind() != Node::Kind::Array) {
                    Add(path, "", rootKey, "the root key must hold a list of rows");
                } else if (list) {
                    auto& rows = rows_[path];
                    auto keyIt = KeyFields().find(path);
                    for (std::size_t i = 0; i < list->size(); ++i) {
                        Node row = list->at(i);
                        // The position serves as the label until a key is found, so the first row
                        // without a key is called "#0".
                        std::string label = "#" + std::to_string(i);
                        if (keyIt != KeyFields().end() && row.kind() == Node::Kind::Object) {
                            // The label becomes the key as text, so level 3 has the label "3".
                            // CheckLevels, CheckCards and CheckPositions compare labels with
                            // numbers written as text and depend on this.
                            if (auto k = KeyText(row, keyIt->second)) label = *k;
                        }
                        ValidateRecord(path, label, "", row, f.record);
                        // The row is kept even when validation found mistakes in it. The later
                        // checks therefore go through readers such as Text and Num, which cope
                        // with absent fields and wrong types.
                        rows.push_back({row, label});
                    }
                }
            }
            docs_.push_back(std::move(doc));
        }
    }

    // The game's own loader must take every table too.
    void LoadStore() {
        // This catches what the layouts above do not express. The store gives one error text for
        // the whole load, so this step adds at most one problem, whose file name has to be cut out
        // of that text.
        JsonDataMgr store;
        if (store.Init(dir_)) return;
        std::string error = store.LastError();
        const std::string prefix = "cannot load table ";
        std::string file;
        // For "cannot load table a.json: bad value" the file becomes "a.json" and the message "bad
        // value". Without a ": " after the prefix the rest of the text is taken as the file name
        // and the message stays whole. A text with another beginning is reported with an empty
        // file name.
        if (error.rfind(prefix, 0) == 0) {
            auto colon = error.find(": ", prefix.size());
            file = error.substr(prefix.size(), colon - prefix.size());
            if (colon != std::string::npos) error = error.substr(colon + 2);
        }
        Add(file, "", "", "the configuration store refuses the table: " + error);
    }

    // Text is returned as it is and a whole number as decimal digits, so both kinds of key fit one
    // index of strings: a row with "Rare": 2 is found under "2". An absent key, or one of another
    // type, gives no value, and BuildIndex reports the row.
    static std::optional<std::string> KeyText(Node row, const std::string& field) {
        auto v = row.find(field);
        if (!v) return std::nullopt;
        if (const std::string* s = v->GetString()) return *s;
        std::int64_t i = 0;
        if (v->kind() == Node::Kind::Integer && v->GetInt(i)) return IntText(i);
        return std::nullopt;
    }

    // Checks the keys a row has against the layout of its record. It walks the row and not the
    // layout, so an absent field is no problem here; the rules that need a field ask for it
    // themselves.
    void ValidateRecord(const std::string& file, const std::string& row, const std::string& at, Node v,
                        const std::string& record) {
        if (v.kind() != Node::Kind::Object) {
            Add(file, row, at, std::string("must be an object (") + record + "), found " + json::KindName(v.kind()));
            return;
        }
        // An unknown record name throws here. That would be a mistake in the layouts or in
        // Files(), not in the data.
        const auto& layout = Layouts().at(record);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string& key = v.keyAt(i);
            // The path grows with the nesting: the key "Number" inside "Target" becomes
            // "Target.Number", so a message leads straight to the value.
            std::string path = at.empty() ? key : at + "." + key;
            auto it = std::find_if(layout.begin(), layout.end(), [&](const FieldLayout& f) { return f.name == key; });
            if (it == layout.end()) {
                Add(file, row, path, "is not a field of " + record);
                continue;
            }
            ValidateValue(file, row, path, v.at(i), it->kind);
        }
    }

    // Checks one value against its kind and calls ValidateRecord for nested records, which calls
    // back here for their fields. The recursion follows the kinds in the layouts and so ends at
    // the plain values.
    void ValidateValue(const std::string& file, const std::string& row, const std::string& path, Node v,
                       const std::string& kind) {
        auto bad = [&](const char* want) {
            Add(file, row, path, std::string("must be ") + want + ", found " + json::KindName(v.kind()));
        };
        if (kind == "s") {
            if (v.kind() != Node::Kind::String) bad("text");
        } else if (kind == "i") {
            std::int64_t n = 0;
            if (!v.GetInt(n)) bad("a whole number");
        } else if (kind == "f") {
            // A whole number is accepted where a fraction is allowed, so 1 and 1.0 are both valid
            // for an "f" field.
            if (v.kind() != Node::Kind::Integer && v.kind() != Node::Kind::Float) bad("a number");
        } else if (kind == "b") {
            if (v.kind() != Node::Kind::Bool) bad("true or false");
        } else if (kind[0] == 'm') {
            // Lower-case "m" marks a map of plain values: "mf" leaves the kind "f" for each
            // member. Upper-case "M:" does not match this test and reaches its own branch. A value
            // that is not an object has no members to walk, so the branch returns after reporting
            // it.
            if (v.kind() != Node::Kind::Object) return bad("an object");
            std::string sub = kind.substr(1);
            for (std::size_t i = 0; i < v.size(); ++i) ValidateValue(file, row, path + "." + v.keyAt(i), v.at(i), sub);
        } else if (kind.rfind("R:", 0) == 0) {
            ValidateRecord(file, row, path, v, kind.substr(2));
        } else if (kind.rfind("L:", 0) == 0) {
            // List entries are named by position, so the second layer of an AI profile appears as
            // "ceng[1]".
            if (v.kind() != Node::Kind::Array) return bad("a list");
            for (std::size_t i = 0; i < v.size(); ++i)
                ValidateRecord(file, row, path + "[" + std::to_string(i) + "]", v.at(i), kind.substr(2));
        } else if (kind.rfind("M:", 0) == 0) {
            if (v.kind() != Node::Kind::Object) return bad("an object");
            for (std::size_t i = 0; i < v.size(); ++i)
                ValidateRecord(file, row, path + "." + v.keyAt(i), v.at(i), kind.substr(2));
        }
    }

    // Builds the key lookups that Has, Get and Ref use. The files of a lookup are walked in order
    // and the first row with a key is kept. A later row with the same key is reported and left out
    // of the index, though it stays in rows_ and its own content is still checked.
    void BuildIndex() {
        for (const auto& [name, files] : Lookups()) {
            auto& idx = index_[name];
            for (const auto& file : files) {
                const std::string& keyField = KeyFields().at(file);
                for (const Row& r : rows_[file]) {
                    auto key = KeyText(r.node, keyField);
                    if (!key) {
                        Add(file, r.label, keyField, "the row has no key");
                        continue;
                    }
                    if (idx.count(*key)) {
                        // The first row may stand in another file of the same lookup, so the
                        // message takes its file from indexFile_.
                        std::string first = indexFile_[name + "\n" + *key];
                        Add(file, r.label, keyField,
                            "the key \"" + *key + "\" is already used by a row of " + first +
                                "; lookups never find this row");
                        continue;
                    }
                    idx.emplace(*key, r);
                    indexFile_[name + "\n" + *key] = file;
                }
            }
        }
        // The music table is one object of track names and clips, without rows. Its members are
        // put into an index so that Has works for tracks as it does for the other tables.
        auto& music = index_["music_config"];
        if (auto obj = objects_["music_config/music_config.json"])
            if (auto m = Sub(*obj, "music_config"))
                for (std::size_t i = 0; i < m->size(); ++i) {
                    // A track with an empty clip is reported but still indexed, so the checks for
                    // required tracks do not call it missing as well.
                    if (!m->at(i).GetString() || m->at(i).GetString()->empty())
                        Add("music_config/music_config.json", "", "music_config." + m->keyAt(i), "needs a clip name");
                    music.emplace(m->keyAt(i), Row{m->at(i), m->keyAt(i)});
                }
        // Cards are also found by their skill: event outcomes of the kind "Card" and the cards of
        // a new profile use this index. Two cards with one skill would share a key, so only the
        // first is kept and the second is reported.
        auto& bySkill = cardsBySkill_["card_config"];
        for (const Row& r : rows_["card_config/card_config.json"]) {
            std::string skill = Text(r.node, "Skill");
            if (bySkill.count(skill)) {
                Add("card_config/card_config.json", r.label, "Skill",
                    "another card already has the skill \"" + skill + "\"; card lookups never find this row");
            } else {
                bySkill.emplace(skill, r);
            }
        }
    }

    // ---- small readers ---------------------------------------------------
    static std::string Text(Node n, std::string_view key) {
        // An absent field and one that is not text both read as empty. Ref then reports the empty
        // key where one is required, while a wrong type has already been reported by the
        // validation.
        auto v = n.find(key);
        if (!v) return {};
        const std::string* s = v->GetString();
        return s ? *s : std::string();
    }
    static double Num(Node n, std::string_view key, double def = 0) {
        // An absent field gives the default. CheckRoles passes 9 for Skill_ai so that a skill
        // without the field falls outside the range it tests.
        auto v = n.find(key);
        double d = def;
        if (v) v->GetNumber(d);
        return d;
    }
    static std::optional<Node> Sub(Node n, std::string_view key) {
        // Gives a nested record only when it is present and an object, so callers can skip an
        // optional block without testing its type.
        auto v = n.find(key);
        if (!v || v->kind() != Node::Kind::Object) return std::nullopt;
        return v;
    }
    // Members of a map field (empty when absent or not an object).
    static std::vector<std::pair<std::string, Node>> Map(Node n, std::string_view key) {
        // The members are returned as a list and not as a map, so they keep the order in which the
        // node gives them. CheckCards compares positions and depends on that order.
        std::vector<std::pair<std::string, Node>> out;
        auto v = n.find(key);
        if (!v || v->kind() != Node::Kind::Object) return out;
        for (std::size_t i = 0; i < v->size(); ++i) out.emplace_back(v->keyAt(i), v->at(i));
        return out;
    }
    static std::string NodeText(Node v) {
        const std::string* s = v.GetString();
        return s ? *s : std::string();
    }

    // The lookup is searched with find and not with [], so asking for a name that was never
    // indexed gives false and adds nothing. A lookup name misspelt in a check would therefore make
    // its keys look missing.
    bool Has(const std::string& lookup, const std::string& key) const {
        auto it = index_.find(lookup);
        return it != index_.end() && it->second.count(key);
    }
    // Returns the row that the lookup finds, which is the first one when a key is repeated.
    // Callers mostly skip a missing row, because a Ref on the same key reports it.
    std::optional<Node> Get(const std::string& lookup, const std::string& key) const {
        auto it = index_.find(lookup);
        if (it == index_.end()) return std::nullopt;
        auto r = it->second.find(key);
        if (r == it->second.end()) return std::nullopt;
        return r->second.node;
    }

    // A key that names a row of another table: it resolves or is "none".
    void Ref(const std::string& file, const std::string& row, const std::string& field, const std::string& key,
             const std::string& lookup, bool noneAllowed = true) {
        // With noneAllowed the word "none" stands for an unused key and passes. Without it "none"
        // is looked up like any other key, so it is reported unless the table has such a row. An
        // empty key is refused in both cases, with a message of its own.
        if (key == "none" && noneAllowed) return;
        if (key.empty()) {
            Add(file, row, field, "is empty; an unused key is written \"none\"");
            return;
        }
        if (!Has(lookup, key)) Add(file, row, field, "\"" + key + "\" names no row of " + lookup);
    }

    // A file that did not load gets an empty list here, so callers need no test for it. References
    // into a map stay valid when other entries are added, so a caller may hold one list while
    // asking for another.
    const std::vector<Row>& Rows(const std::string& file) { return rows_[file]; }

    // ---- the checks --------------------------------------------------------
    // Heroes, monsters and summons.
    void CheckRoles() {
        const std::string f = "role_config/hero_config.json";
        const auto& rows = Rows(f);
        if (!rows.empty()) {
            // The first row has to work for a new profile, so besides being a hero it must not be
            // one of the five names listed here and must not have an unlock value above 0.
            Node first = rows.front().node;
            std::string name = Text(first, "Name");
            if (Text(first, "Type") != "hero" || name == "h_10" || name == "h_5" || name == "h_6" ||
                name == "h_8" || name == "h_9" || Num(first, "unlock") > 0)
                Add(f, rows.front().label, "", "the first row is selected when the choice screen opens and must be "
                                               "a hero every new profile can pick");
        }
        // The nine heroes are required by name, and a role that has the name but another type is
        // reported as well.
        for (int i = 1; i <= 9; ++i) {
            std::string h = "h_" + std::to_string(i);
            auto row = Get("hero_config", h);
            if (!row) Add(f, "", "", "the hero \"" + h + "\" is missing");
            else if (Text(*row, "Type") != "hero") Add(f, h, "Type", "must be \"hero\" (a pickable hero)");
        }
        for (const char* z : {"z51", "z52", "z53"}) {
            auto row = Get("hero_config", z);
            if (!row) {
                Add(f, "", "", std::string("the summon \"") + z + "\" is missing");
                continue;
            }
            // Of the types that the loop below accepts, this leaves only "summon" for these three
            // rows.
            std::string t = Text(*row, "Type");
            if (t == "common" || t == "elite" || t == "boss" || t == "hero")
                Add(f, z, "Type", "is a summon: it must not count as a common, elite or boss kill nor be a hero");
        }
        // Intellect also gives mana, at the rate found in the quality table. When that table did
        // not load the rate stays 0, and only a role's own Mana counts in the test further down.
        auto q = objects_["quality_config/quality_config.json"];
        double manaPerInt = 0;
        if (q) {
            if (auto intel = Sub(*q, "Intellect")) manaPerInt = Num(*intel, "Mana");
        }
        for (const Row& r : rows) {
            Node n = r.node;
            Ref(f, r.label, "att_type", Text(n, "att_type"), "att_skill");
            Ref(f, r.label, "Ai_type", Text(n, "Ai_type"), "ai_config", false);
            std::string type = Text(n, "Type");
            if (type != "hero" && type != "common" && type != "elite" && type != "boss" && type != "summon")
                Add(f, r.label, "Type", "\"" + type + "\" is not one of hero, common, elite, boss, summon");
            for (const auto& [k, v] : Map(n, "Quality")) {
                if (k == "Lucky_add") Add(f, r.label, "Quality.Lucky_add", "the luck growth key is \"Luck_add\"");
                else if (!kStatKeys.count(k)) Add(f, r.label, "Quality." + k, "is not a stat key");
            }
            auto skills = Map(n, "Skill");
            for (const auto& [k, v] : skills) {
                // Only the beginning of the slot key is tested here; the message names the full
                // range.
                if (k.rfind("Skill", 0) != 0) Add(f, r.label, "Skill." + k, "slot keys are \"Skill1\" to \"Skill7\"");
                Ref(f, r.label, "Skill." + k, NodeText(v), "skill_config");
            }
            for (const auto& [k, v] : Map(n, "Equip")) {
                // A valid key is six characters long, such as "Equip3". The length is tested
                // first, so k[5] is read only when it exists.
                if (k.size() != 6 || k.rfind("Equip", 0) != 0 || k[5] < '1' || k[5] > '5')
                    Add(f, r.label, "Equip." + k, "slot keys are \"Equip1\" to \"Equip5\"");
                Ref(f, r.label, "Equip." + k, NodeText(v), "weapon_config");
            }
            for (const auto& [k, v] : Map(n, "Gift")) {
                if (k != "Gift1" && k != "Gift2") Add(f, r.label, "Gift." + k, "gift keys are \"Gift1\" and \"Gift2\"");
                Ref(f, r.label, "Gift." + k, NodeText(v), "skill_config");
            }
            if (type == "hero") {
                auto gifts = Map(n, "Gift");
                if (gifts.size() < 2) Add(f, r.label, "Gift", "a hero names two gift skills, \"Gift1\" and \"Gift2\"");
            }
            // A combatant whose maximum MP is 0 never casts from its AI.
            bool castable = false;
            // A skill counts as usable by the AI when its Skill_ai lies between 0 and 5, the
            // classes that CheckAi accepts as keys. A skill key that resolves to nothing is passed
            // over, since the Ref above reports it.
            for (const auto& [k, v] : skills) {
                auto s = Get("skill_config", NodeText(v));
                if (s && Num(*s, "Skill_ai", 9) >= 0 && Num(*s, "Skill_ai", 9) <= 5) castable = true;
            }
            double mana = 0, intel = 0;
            for (const auto& [k, v] : Map(n, "Quality")) {
                double d = 0;
                v.GetNumber(d);
                if (k == "Mana") mana = d;
                if (k == "Intellect") intel = d;
            }
            // With Mana 0, Intellect 5 and 4 mana per point the sum is 20 and the role passes.
            // With both at 0 it is reported, but only if it has a skill its AI could cast.
            if (castable && mana + intel * manaPerInt <= 0)
                Add(f, r.label, "Quality.Mana", "has skills for its AI but no mana: it would never cast");
        }
        if (q) {
            for (const char* k : {"Strength", "Agility", "Intellect"})
                if (!Sub(*q, k)) Add("quality_config/quality_config.json", "", k, "is missing");
        }
        CheckLevels("role_config/lv_config.json", 30);
    }

    // Shared by the role levels and the talent levels. Row labels are compared with a running
    // count, so the rows must stand in ascending order in the file as well as be complete.
    void CheckLevels(const std::string& f, int atLeast) {
        int expect = 1;
        for (const Row& r : Rows(f)) {
            if (r.label != std::to_string(expect))
                Add(f, r.label, "level", "levels run from 1 without gaps; expected " + std::to_string(expect));
            // The count goes up for each row, whatever its label. For the rows 1, 2, 4 the third
            // is reported as expected 3, and the final test sees three levels. After a gap the
            // following rows are reported too.
            ++expect;
            if (Num(r.node, "Exp") <= 0) Add(f, r.label, "Exp", "must be above 0");
        }
        if (expect - 1 < atLeast) Add(f, "", "", "needs levels 1 to " + std::to_string(atLeast));
    }

    void CheckAi() {
        const std::string f = "ai_config/ai_config.json";
        for (const Row& r : Rows(f)) {
            // A profile is a list of layers, each with a window of HP and MP shares and weights
            // for the skill classes.
            auto ceng = r.node.find("ceng");
            if (!ceng || ceng->size() == 0) {
                Add(f, r.label, "ceng", "an AI profile needs at least one layer");
                continue;
            }
            for (std::size_t i = 0; i < ceng->size(); ++i) {
                Node layer = ceng->at(i);
                std::string at = "ceng[" + std::to_string(i) + "]";
                // Equal bounds count as empty. Absent bounds read as 0, so a layer without a
                // window is reported as well, since 0 is not below 0.
                if (Num(layer, "Hp_perMin") >= Num(layer, "Hp_perMax") ||
                    Num(layer, "Mana_perMin") >= Num(layer, "Mana_perMax"))
                    Add(f, r.label, at, "the HP or MP window is empty (lower bound not below upper bound)");
                // The keys are single digits in the same range as a skill's Skill_ai, which is how
                // a weight is matched to skills.
                for (const auto& [k, v] : Map(layer, "Skill_gailv"))
                    if (k.size() != 1 || k[0] < '0' || k[0] > '5')
                        Add(f, r.label, at + ".Skill_gailv." + k, "AI class keys are \"0\" to \"5\"");
            }
        }
    }

    void CheckEquipment() {
        const std::string f = "weapon_config/weapon_config.json";
        // Collects the pairs of kind and rarity that occur, for the test of all 16 combinations
        // after the loop.
        std::set<std::pair<int, int>> kinds;
        for (const Row& r : Rows(f)) {
            Node n = r.node;
            // A piece may do without an attack or an extra skill by writing "none", but it must
            // name both of its random tables.
            Ref(f, r.label, "att_skill", Text(n, "att_skill"), "att_skill");
            Ref(f, r.label, "Extra_skill", Text(n, "Extra_skill"), "skill_config");
            Ref(f, r.label, "Quality_random", Text(n, "Quality_random"), "quality_random", false);
            Ref(f, r.label, "skill_random", Text(n, "skill_random"), "skill_random", false);
            int type = static_cast<int>(Num(n, "Type")), rare = static_cast<int>(Num(n, "Rare"));
            if (type < 1 || type > 4) Add(f, r.label, "Type", "equipment kinds are 1 (two-handed) to 4 (ornament)");
            if (rare < 1 || rare > 4) Add(f, r.label, "Rare", "rarities are 1 to 4");
            if (static_cast<int>(Num(n, "Type2")) != type)
                Add(f, r.label, "Type2", "the loot roll's kind must equal Type");
            kinds.insert({type, rare});
        }
        // Weapon rolls weigh kinds and rarities separately, with keys from 1 to 4 for both. A pair
        // without any piece would leave a roll of that pair with nothing to draw.
        for (int t = 1; t <= 4; ++t)
            for (int rr = 1; rr <= 4; ++rr)
                if (!kinds.count({t, rr}))
                    Add(f, "", "", "no equipment of kind " + std::to_string(t) + " and rarity " + std::to_string(rr));
        for (int rr = 1; rr <= 4; ++rr)
            if (!Has("weapon_rare", std::to_string(rr)))
                Add("weapon_config/weapon_rare.json", "", "", "no row for rarity " + std::to_string(rr));
        // The random table names equipment skills by their help number, which several skills can
        // share, so the numbers are collected as a set.
        std::set<int> helps;
        for (const Row& r : Rows("weapon_config/weapon_skill.json")) helps.insert(static_cast<int>(Num(r.node, "help")));
        for (const Row& r : Rows("weapon_config/skill_random.json")) {
            for (const auto& [k, v] : Map(r.node, "skill")) {
                double w = 0;
                v.GetNumber(w);
                // A key with weight 0 cannot be drawn and may name a number that no skill has. The
                // keys are text, so "12" is converted before it is compared with the help numbers.
                if (w > 0 && !helps.count(std::atoi(k.c_str())))
                    Add("weapon_config/skill_random.json", r.label, "skill." + k, "no weapon skill has help " + k);
            }
        }
    }

    // Every skill row of the four skill tables.
    void CheckSkills() {
        for (const char* file : {"skill_config/skill1_config.json", "skill_config/skill2_config.json",
                                 "weapon_config/weapon_skill.json", "weapon_config/att_skill.json"}) {
            std::string f = file;
            // Basic attacks share the record of the card skills but have no card levels, so
            // CheckSkill leaves out the rules on numbering, level and quality for them.
            bool attack = f == "weapon_config/att_skill.json";
            for (const Row& r : Rows(f)) CheckSkill(f, r, attack);
        }
    }

    void CheckSkill(const std::string& f, const Row& r, bool attack) {
        Node n = r.node;
        std::string number = Text(n, "Number");
        int level = static_cast<int>(Num(n, "Level"));
        if (!attack) {
            // The part after the last underscore is the level: "b_3001_1" must have Level 1.
            // Skills whose Card is "none" may be named freely, and a card skill without an
            // underscore is reported.
            auto us = number.rfind('_');
            if (Text(n, "Card") != "none" &&
                (us == std::string::npos || number.substr(us + 1) != std::to_string(level)))
                Add(f, r.label, "Number", "the text after the last \"_\" is the card level and must equal Level");
            if (level < 1 || level > 3) Add(f, r.label, "Level", "card levels are 1 to 3");
            Ref(f, r.label, "Quality", Text(n, "Quality"), "skill quality_config", false);
        }
        Ref(f, r.label, "Card", Text(n, "Card"), "card_config");
        // The rarity is turned into text because the card_pic rows are indexed by their Rare as
        // text. Basic attacks are tested too.
        if (!Has("card_pic", std::to_string(static_cast<int>(Num(n, "rare")))))
            Add(f, r.label, "rare", "no card_pic row for this rarity");
        Ref(f, r.label, "Animator", Text(n, "Animator"), "event_animator");
        Ref(f, r.label, "Animator2", Text(n, "Animator2"), "event_animator");
        for (const char* c : {"Cost", "Cost1", "Cost2"}) Ref(f, r.label, c, Text(n, c), "cost_config");
        // Both blocks have the same fields, so one loop serves them. An absent block is allowed,
        // but a block that is present must fill its keys, with "none" for the unused ones, because
        // an absent field reads as empty and Ref refuses that.
        for (const char* x : {"Xiaoguo1", "Xiaoguo2"}) {
            auto b = Sub(n, x);
            if (!b) continue;
            std::string at = std::string(x) + ".";
            Ref(f, r.label, at + "Effect", Text(*b, "Effect"), "effect_config");
            Ref(f, r.label, at + "Special", Text(*b, "Special"), "special_config");
            Ref(f, r.label, at + "Ring", Text(*b, "Ring"), "ring_config");
            Ref(f, r.label, at + "Damage", Text(*b, "Damage"), "damage_config");
            Ref(f, r.label, at + "buff1", Text(*b, "buff1"), "buff_config");
            Ref(f, r.label, at + "buff2", Text(*b, "buff2"), "buff_config");
            Ref(f, r.label, at + "Animator", Text(*b, "Animator"), "animator_config");
        }
        // The attack state plays Xiaoguo1.Animator: it needs a damage frame and an end.
        if (auto x1 = Sub(n, "Xiaoguo1")) {
            std::string a = Text(*x1, "Animator");
            // Only noted here, because the events of the animation are examined later. An entry
            // holds the animation and the skill, so an animation used by two skills is examined,
            // and reported, twice.
            if (a != "none" && Num(n, "Skill_type") == 0) attackAnimations_.insert({a, f + "\n" + r.label});
        }
        if (auto t = Sub(n, "Target")) {
            std::string type = Text(*t, "Target_type");
            static const std::set<std::string> types = {"all", "enemy", "friend", "self", "friend1"};
            if (!types.count(type)) Add(f, r.label, "Target.Target_type", "\"" + type + "\" is not a target kind");
        }
        std::string card = Text(n, "Card");
        // The level-1 form comes from replacing the last part: "b_20_3" needs a row "b_20_1". The
        // row must be found through the "skill_config" lookup, so it may stand in any of its three
        // files.
        if (card != "none" && !attack) {
            auto us = number.rfind('_');
            std::string base = number.substr(0, us + 1);
            if (!Has("skill_config", base + "1"))
                Add(f, r.label, "Number", "a card skill needs its level-1 form \"" + base + "1\"");
        }
    }
    // Filled by CheckSkill and read by CheckAnimations. The second part is the file and the label
    // of the skill, joined with a line break.
    std::set<std::pair<std::string, std::string>> attackAnimations_;

    void CheckCards() {
        const std::string f = "card_config/card_config.json";
        const auto& tags = Rows("card_config/card_tag.json");
        std::vector<std::string> tagKeys;
        // Tag keys are kept in the order of the tag table, because the cards are compared with
        // them position by position below.
        for (const Row& r : tags) {
            tagKeys.push_back(r.label);
            if (r.label == "0") Add("card_config/card_tag.json", r.label, "Tag", "tag 0 means \"unset\"; number tags from 1");
        }
        if (tags.size() < 18)
            Add("card_config/card_tag.json", "", "", "needs at least 18 tags (the pickers show 18 toggles)");
        for (const Row& r : Rows(f)) {
            Node n = r.node;
            std::string skill = Text(n, "Skill");
            Ref(f, r.label, "Skill", skill, "skill_config", false);
            // Card and skill must point at each other. If the skill named another card, an unlock
            // made through one of the two keys would not match the other.
            if (auto s = Get("skill_config", skill)) {
                if (Text(*s, "Card") != Text(n, "Number"))
                    Add(f, r.label, "Skill", "the skill's Card must equal this card's Number (unlocks use both)");
            }
            int rare = static_cast<int>(Num(n, "Rare"));
            if (rare < 1 || rare > 3) Add(f, r.label, "Rare", "card rarities are 1 to 3");
            if (!Has("card_pic", std::to_string(rare))) Add(f, r.label, "Rare", "no card_pic row for this rarity");
            auto tagMap = Map(n, "Tag");
            // The entry at position i must be the tag of row i. With the tags 1, 2, 3 a card that
            // lists "1", "3" fails at its second entry. The loop stops there, since the entries
            // after a gap would be shifted too. A card that lists only the first tags, in order,
            // passes.
            for (std::size_t i = 0; i < tagMap.size(); ++i) {
                const auto& [k, v] = tagMap[i];
                if (i >= tagKeys.size() || k != tagKeys[i]) {
                    Add(f, r.label, "Tag." + k,
                        "entry " + std::to_string(i + 1) + " must be tag " +
                            (i < tagKeys.size() ? tagKeys[i] : std::string("(none)")) +
                            ": a card lists the tags in tag-table order");
                    break;
                }
                std::int64_t val = -1;
                if (!v.GetInt(val) || (val != 0 && val != 1)) Add(f, r.label, "Tag." + k, "must be 0 or 1");
            }
        }
    }

    void CheckPositions() {
        const std::string f = "skill_config/pos_config.json";
        std::set<std::string> positions;
        // The labels are collected before any reference is tested, because a position may name
        // neighbours that stand later in the file.
        for (const Row& r : Rows(f)) positions.insert(r.label);
        if (!positions.count("5")) Add(f, "", "", "position 5 (the player's hero) is missing");
        for (const Row& r : Rows(f)) {
            for (int i = 1; i <= 9; ++i) {
                // The record has eight c fields but nine f fields, so the ninth turn has an empty
                // c name, which the inner loop skips.
                std::string k = (i <= 8 ? "c" + std::to_string(i) : "");
                for (std::string fld : {k, "f" + std::to_string(i)}) {
                    if (fld.empty()) continue;
                    int v = static_cast<int>(Num(r.node, fld));
                    // A value of 0 means that there is no neighbour on that side. It is also what
                    // an absent field reads as, so a missing field passes.
                    if (v != 0 && !positions.count(std::to_string(v)))
                        Add(f, r.label, fld, "names no position row: " + std::to_string(v));
                }
            }
            // The round maps hold position numbers as values. Their keys appear only in the
            // message, and 0 is again accepted as no position.
            for (int ring = 1; ring <= 4; ++ring) {
                std::string fld = "round" + std::to_string(ring);
                for (const auto& [k, v] : Map(r.node, fld)) {
                    std::int64_t p = 0;
                    v.GetInt(p);
                    if (p != 0 && !positions.count(IntText(p)))
                        Add(f, r.label, fld + "." + k, "names no position row: " + IntText(p));
                }
            }
        }
    }

    void CheckAnimations() {
        for (const char* file : {"animator/role_animator.json", "animator/bullet_animator.json"}) {
            // An animation's Event map ties its keys to rows of the event table. An entry has to
            // name a real row, so "none" is not accepted here.
            for (const Row& r : Rows(file))
                for (const auto& [k, v] : Map(r.node, "Event"))
                    Ref(file, r.label, "Event." + k, NodeText(v), "event_animator", false);
        }
        for (const char* need : {"dodge", "dead"})
            if (!Has("animator_config", need))
                Add("animator/role_animator.json", "", "", std::string("the \"") + need +
                                                               "\" row is missing: floating numbers would not show");
        // Looks at the animations gathered by CheckSkill. Each needs an event whose word is
        // "shanghai", for the damage, and one whose word is "end". Either may come from any entry
        // of the Event map, so their order is not tested.
        for (const auto& [anim, where] : attackAnimations_) {
            auto row = Get("animator_config", anim);
            if (!row) continue;  // reported by the skill's reference
            bool damage = false, end = false;
            for (const auto& [k, v] : Map(*row, "Event")) {
                auto e = Get("event_animator", NodeText(v));
                if (!e) continue;
                std::string word = Text(*e, "Event");
                if (word == "shanghai") damage = true;
                if (word == "end") end = true;
                if (word == "shanghai") {
                    if (auto cue = Sub(*e, "Texiao"))
                        if (Text(*cue, "bullet") != "none" || Text(*cue, "line") != "none")
                            Add("animator/event_animator.json", NodeText(v), "Texiao",
                                "a projectile or line launched on the damage frame would show the hit twice");
                }
            }
            if (!damage) Add("animator/role_animator.json", anim, "Event", "an attack animation needs a \"shanghai\" event");
            if (!end) Add("animator/role_animator.json", anim, "Event",
                          "an attack animation needs an \"end\" event, or the attacker never leaves its attack");
        }
        for (const char* file : {"animator/event_animator.json", "animator/texiao_animator.json"}) {
            for (const Row& r : Rows(file)) {
                // Cues are optional, but one that is present must resolve its particle, its
                // projectile and its line, each in a different table.
                auto cue = Sub(r.node, "Texiao");
                if (!cue) continue;
                Ref(file, r.label, "Texiao.name", Text(*cue, "name"), "partical_config");
                Ref(file, r.label, "Texiao.bullet", Text(*cue, "bullet"), "animator_config");
                Ref(file, r.label, "Texiao.line", Text(*cue, "line"), "line_config");
            }
        }
        // These two rows are looked up by name, and unlike the rows above they must name a
        // particle: "none" does not pass unless the particle table has such a row.
        for (const char* ev : {"texiao29", "texiao70"}) {
            auto e = Get("event_animator", ev);
            if (!e) {
                Add("animator/texiao_animator.json", "", "", std::string("the row \"") + ev + "\" is missing");
                continue;
            }
            auto cue = Sub(*e, "Texiao");
            std::string name = cue ? Text(*cue, "name") : "";
            if (!Has("partical_config", name))
                Add("animator/texiao_animator.json", ev, "Texiao.name", "must name a partical_config row");
        }
        // Template files are looked for only when the particle folder exists. A run on the tables
        // alone then still tests the names and does not report a missing file for each row.
        bool templates = engine::Files::Exists(resources_ + "Profabs/Partical");
        for (const char* file : {"animator/partical_config.json", "animator/line_config.json"}) {
            for (const Row& r : Rows(file)) {
                std::string name = Text(r.node, "Name");
                // The name is relative to the Profabs folder and has no extension: "Partical/fire"
                // stands for "Profabs/Partical/fire.json" below the resources folder.
                if (name.rfind("Partical/", 0) != 0) {
                    Add(file, r.label, "Name", "must name a template under \"Partical/\"");
                } else if (templates && !engine::Files::Exists(resources_ + "Profabs/" + name + ".json")) {
                    Add(file, r.label, "Name", "no template \"Profabs/" + name + ".json\"");
                }
            }
        }
        for (const Row& r : Rows("skill_config/damage_config.json")) {
            // The damage numbers sit in the nested block Damage1; a row without it is passed over.
            // The type must be one of four words, of which "cure" is the one for healing.
            auto d = Sub(r.node, "Damage1");
            if (!d) continue;
            Ref("skill_config/damage_config.json", r.label, "Damage1.animator", Text(*d, "animator"), "animator_config");
            std::string type = Text(*d, "Damage_type");
            if (type != "physical" && type != "magic" && type != "pure" && type != "cure")
                Add("skill_config/damage_config.json", r.label, "Damage1.Damage_type",
                    "\"" + type + "\" is not physical, magic, pure or cure");
        }
    }

    void CheckBuffsEffects() {
        const std::string bf = "skill_config/buff_config.json";
        // The buff types that hit or heal through a damage row named by String "1". These rows
        // must name one, so "none" is refused.
        static const std::set<std::string> dot = {"fire", "blood", "doom", "posion", "yaozhu1", "yaozhu2",
                                                  "shuimian", "cure", "lifechain"};
        for (const Row& r : Rows(bf)) {
            Ref(bf, r.label, "Texiao", Text(r.node, "Texiao"), "event_animator");
            Ref(bf, r.label, "Texiao2", Text(r.node, "Texiao2"), "event_animator");
            std::string type = Text(r.node, "Type");
            if (type.empty() || type == "none") Add(bf, r.label, "Type", "a buff needs a type word");
            if (dot.count(type)) {
                std::string d;
                for (const auto& [k, v] : Map(r.node, "String"))
                    if (k == "1") d = NodeText(v);
                Ref(bf, r.label, "String.1", d, "damage_config", false);
                // A buff with a duration needs Float "1" as its tick interval. Life chains are
                // exempt, and so are buffs whose Time is 0 or absent. Only the presence of the key
                // is tested, not its value.
                if (type != "lifechain" && Num(r.node, "Time") > 0) {
                    bool interval = false;
                    for (const auto& [k, v] : Map(r.node, "Float"))
                        if (k == "1") interval = true;
                    if (!interval) Add(bf, r.label, "Float.1", "a periodic buff needs its tick interval");
                }
            }
        }
        const std::string ef = "skill_config/effect_config.json";
        for (const Row& r : Rows(ef)) {
            std::string type = Text(r.node, "Type");
            auto strings = Map(r.node, "String");
            auto floats = Map(r.node, "Float");
            // An absent key gives empty text, which Ref reports as an empty key. The rules below
            // can therefore pass the result on without testing it.
            auto S = [&](const std::string& k) {
                for (const auto& [kk, v] : strings)
                    if (kk == k) return NodeText(v);
                return std::string();
            };
            auto hasF = [&](const std::string& k) {
                for (const auto& [kk, v] : floats)
                    if (kk == k) return true;
                return false;
            };
            // Tests that a string names a buff and, if a type is given, that the buff's type
            // begins with it. The comparison is by prefix, so "jingxiang" also accepts
            // "jingxiang2". An empty type accepts any buff.
            auto buffOf = [&](const std::string& k, std::string_view wantType) {
                std::string b = S(k);
                Ref(ef, r.label, "String." + k, b, "buff_config", false);
                if (auto row = Get("buff_config", b))
                    if (!wantType.empty() && Text(*row, "Type").rfind(wantType, 0) != 0)
                        Add(ef, r.label, "String." + k, "must name a buff of type \"" + std::string(wantType) + "\"");
            };
            // From here on the type word decides which strings are keys and which table they
            // belong to. Types without a branch have no strings that are checked, so a new effect
            // type that refers to other rows needs a branch here.
            if (type == "none" || type.empty()) {
                Add(ef, r.label, "Type", "an effect of type \"none\" kills its recipient; use the key \"none\" in the "
                                         "skill for no effect");
            } else if (type == "zhaohuan" || type == "fenlie") {
                // A string counts as a summon only when a Float stands under the same key. With
                // String "1" and "2" but only Float "1", just the first must name a role.
                for (const auto& [k, v] : strings)
                    if (hasF(k)) Ref(ef, r.label, "String." + k, NodeText(v), "hero_config", false);
            } else if (type == "shaomo" || type == "chouxue" || type == "xixue" || type == "dianjin2" ||
                       type == "touzhi") {
                Ref(ef, r.label, "String.1", S("1"), "damage_config", false);
            } else if (type == "xuli") {
                buffOf("1", "fanbei");
            } else if (type == "juedou" || type == "yaozhu") {
                buffOf("1", "");
                buffOf("2", "");
            } else if (type == "xianji") {
                buffOf("1", "");
            } else if (type == "jingxiang" || type == "jingxiang2" || type == "jingxiang3") {
                buffOf("1", "jingxiang");
            } else if (type == "bianshen") {
                Ref(ef, r.label, "String.2", S("2"), "skill_config", false);
                buffOf("3", "bianshen");
            } else if (type == "bianyang") {
                buffOf("3", "bianyang");
            } else if (type == "bianshen2") {
                // This type holds no parameters of its own in these strings; it names two further
                // rows of the effect table.
                Ref(ef, r.label, "String.1", S("1"), "effect_config", false);
                Ref(ef, r.label, "String.2", S("2"), "effect_config", false);
            } else if (type == "zhaohuan2") {
                for (const auto& [k, v] : strings) Ref(ef, r.label, "String." + k, NodeText(v), "effect_config", false);
            } else if (type == "randomskil1") {
                Ref(ef, r.label, "String.1", S("1"), "card_roll", false);
            } else if (type == "fuhuo") {
                if (!hasF("1") || !hasF("2")) Add(ef, r.label, "Float", "a revival needs the shares \"1\" and \"2\"");
            }
        }
        // Auras and specials are stored in two files with the same record, so the same rules serve
        // both.
        for (const char* sf : {"skill_config/special_config.json", "skill_config/ring_config.json"})
            for (const Row& r : Rows(sf)) {
                std::string type = Text(r.node, "Type");
                if (type.empty()) Add(sf, r.label, "Type", "a special needs a type word");
                // Periodic, reflecting and self-destruct specials hit with String["1"];
                // poison skin applies the buff String["1"].
                std::string s1;
                for (const auto& [k, v] : Map(r.node, "String"))
                    if (k == "1") s1 = NodeText(v);
                // A damage key may be "none" for these types, whereas the buff of "fudu" must be a
                // real row.
                if (type == "siwang" || type == "xianji" || type == "jianci" || type == "fanshang" || type == "zibao")
                    Ref(sf, r.label, "String.1", s1, "damage_config");
                if (type == "fudu") Ref(sf, r.label, "String.1", s1, "buff_config", false);
                Ref(sf, r.label, "Texiao", Text(r.node, "Texiao"), "event_animator");
            }
    }

    // The parameters that the buff store's queries and the specials' key table
    // read by type word, the words that no rule reads, and the specials that
    // act only from the card-and-aura list.
    void CheckCombatWords() {
        // Lists, for each type word, the Float keys the rules read. An empty list marks a word
        // that is known but reads no amount. A word that is absent here is reported as having no
        // effect, so a new special type needs an entry even when it takes no amounts.
        static const std::map<std::string, std::vector<std::string>> specialFloats = {
            {"shuxing2", {"1", "2", "3", "4"}}, {"shuxing1", {"1", "2", "3", "4"}},
            {"shuxing3", {"1", "2", "3", "4"}}, {"nandu", {"1", "2", "3", "4"}},
            {"shuxing4", {"1", "2", "3", "4", "5", "6"}}, {"shengming", {"1", "2"}}, {"hpmax", {"1"}},
            {"moli", {"1", "2"}}, {"huixue", {"1"}}, {"huimo", {"1"}}, {"shifa1", {"1"}}, {"shifa2", {"1"}},
            {"gongji", {"1"}}, {"gongji2", {"1"}}, {"gongji3", {"1", "2"}}, {"hujia", {"1"}},
            {"hujia2", {"1", "2"}}, {"hujia3", {"1"}}, {"jianci", {"1"}}, {"fangyu", {"1", "2", "3"}},
            {"sudu", {"1"}}, {"sudu2", {"1", "2"}}, {"sudu3", {"1"}}, {"sudu4", {"1"}}, {"kuangbao5", {"1"}},
            {"kuangbao7", {"1"}}, {"shanbi", {"1", "2"}}, {"wukang", {"1"}}, {"wukang2", {"1", "2"}},
            {"mokang", {"1"}}, {"mokang2", {"1", "2"}}, {"baoji2", {"1"}}, {"cd2", {"1"}}, {"cd1", {"1"}},
            {"buff1", {"1"}}, {"buff2", {"1"}}, {"debuff1", {"1"}}, {"jinbi", {"1"}}, {"zhaohuan", {"1"}},
            {"zhaohuan2", {"1"}}, {"jiqun", {"1"}}, {"xuwu", {"1"}}, {"none", {"1"}}, {"siyan", {"1"}},
            {"p2m", {"1"}}, {"xinyan", {}}, {"momian", {}}, {"huyou", {}}, {"weaponup", {}}, {"modun", {}},
            {"fanshang", {}}, {"fudu", {}}, {"siwang", {}}, {"xianji", {}}, {"zibao", {}},
            {"kuangbao", {"1", "2"}}, {"kuangbao1", {"1", "2"}}, {"kuangbao2", {"1", "2"}},
            {"kuangbao3", {"1", "2"}}, {"kuangbao4", {"1", "2", "3"}}, {"kuangbao6", {"1", "2", "3"}},
            {"qitu", {"1"}}, {"xingdong", {"1"}}, {"haoyun", {"1"}}, {"tanlan", {"1"}},
        };
        // The types that work only from cards and auras. They are refused on the skills that
        // equipment carries, in the loop over the weapon skills below.
        static const std::set<std::string> cardListOnly = {"buff1", "buff2", "debuff1", "weaponup"};
        // This list is not complete in the way the one for specials is: a buff type that is absent
        // here needs no amounts and is not reported as unknown.
        static const std::map<std::string, std::vector<std::string>> buffFloats = {
            {"bianshen", {"2", "3", "4", "5", "6"}}, {"shuxing2", {"1", "2", "3", "4"}},
            {"shuxing1", {"1", "2", "3", "4"}}, {"ice1", {"1"}}, {"ice2", {"1"}}, {"speedup1", {"1"}},
            {"speedup2", {"1"}}, {"speeddown1", {"1"}}, {"speeddown2", {"1"}}, {"longjuan", {"1", "2"}},
            {"juedou1", {"1"}}, {"juedou2", {"1"}}, {"hujia", {"1", "2"}}, {"attup1", {"1"}},
            {"attup2", {"1"}}, {"attdown1", {"1"}}, {"attdown2", {"1"}}, {"fuchou", {"1", "2"}},
            {"shouhu", {"1", "2", "3", "4"}}, {"fushi", {"1"}}, {"hpup1", {"1"}}, {"hpup2", {"1"}},
            {"hpdown1", {"1"}}, {"hpdown2", {"1"}},
        };
        // Only members that hold a number count. An amount written as text is therefore reported
        // as missing here, besides the type mistake that the validation found.
        auto floatKeys = [&](Node n) {
            std::set<std::string> keys;
            for (const auto& [k, v] : Map(n, "Float")) {
                double d = 0;
                if (v.GetNumber(d)) keys.insert(k);
            }
            return keys;
        };
        auto stringOf = [&](Node n, const std::string& key) {
            for (const auto& [k, v] : Map(n, "String"))
                if (k == key) return NodeText(v);
            return std::string();
        };
        const std::string sf = "skill_config/special_config.json";
        for (const Row& r : Rows(sf)) {
            const std::string type = Text(r.node, "Type");
            auto it = specialFloats.find(type);
            if (it == specialFloats.end()) {
                // An empty type has already been reported by CheckBuffsEffects, so it is passed
                // over without a second message.
                if (!type.empty())
                    Add(sf, r.label, "Type", "no rule reads the type word \"" + type + "\"; the special does nothing");
                continue;
            }
            const auto keys = floatKeys(r.node);
            for (const auto& k : it->second)
                if (!keys.count(k)) Add(sf, r.label, "Float." + k, "a \"" + type + "\" special reads this amount");
            // The types that begin with "kuangbao" use Float "1" as a step of lost health, except
            // for numbers 5 and 7. An absent amount leaves the step at 0 and is reported here as
            // well as in the loop above.
            if (type.rfind("kuangbao", 0) == 0 && type != "kuangbao5" && type != "kuangbao7") {
                double step = 0;
                for (const auto& [k, v] : Map(r.node, "Float"))
                    if (k == "1") v.GetNumber(step);
                if (!(step > 0)) Add(sf, r.label, "Float.1", "the berserk step (a share of maximum HP) must be above 0");
            }
            if (type == "jiqun") Ref(sf, r.label, "String.1", stringOf(r.node, "1"), "hero_config", false);
        }
        // Buff durations, the debuff factor and the extra weapon slots read only
        // the card-and-aura list: such a special on equipment does nothing.
        const std::string wf = "weapon_config/weapon_skill.json";
        for (const Row& r : Rows(wf))
            for (const char* x : {"Xiaoguo1", "Xiaoguo2"}) {
                // The type word is two steps away: the skill's block names a special, and the row
                // of that special holds the type. Broken keys are passed over, since CheckSkill
                // reports them.
                auto b = Sub(r.node, x);
                if (!b) continue;
                auto special = Get("special_config", Text(*b, "Special"));
                if (!special) continue;
                const std::string type = Text(*special, "Type");
                if (cardListOnly.count(type))
                    Add(wf, r.label, std::string(x) + ".Special",
                        "a \"" + type + "\" special acts only from cards and auras, not from equipment");
            }
        const std::string bf = "skill_config/buff_config.json";
        for (const Row& r : Rows(bf)) {
            const std::string type = Text(r.node, "Type");
            auto it = buffFloats.find(type);
            if (it != buffFloats.end()) {
                const auto keys = floatKeys(r.node);
                for (const auto& k : it->second)
                    if (!keys.count(k)) Add(bf, r.label, "Float." + k, "a \"" + type + "\" buff reads this amount");
            }
            // These two shields name a further buff in String "1", while the life chain names a
            // damage row in String "2", besides the one that CheckBuffsEffects wants in its String
            // "1".
            if (type == "fireshield" || type == "iceshield")
                Ref(bf, r.label, "String.1", stringOf(r.node, "1"), "buff_config", false);
            if (type == "lifechain") Ref(bf, r.label, "String.2", stringOf(r.node, "2"), "damage_config", false);
        }
    }

    // How many kind words a roll name holds, and which.
    std::vector<std::string> KindsOf(const std::string& roll) const {
        // The words are searched anywhere in the name, not just at its start. "rewardshop_1"
        // therefore yields only "shop_", and a name such as "fr_rest_1" yields both "fr" and
        // "rest_". The result keeps the order of kKindWords.
        std::vector<std::string> found;
        for (const auto& w : kKindWords)
            if (Contains(roll, w)) found.push_back(w);
        return found;
    }

    // A roll name must hold exactly one kind word ("rewardshop_" is a shop),
    // and "boss" only as the boss word; when wantTable is given it must also
    // name a row of its kind's table.
    void CheckRoll(const std::string& f, const std::string& row, const std::string& field, const std::string& roll,
                   bool resolve = true) {
        // Without exactly one kind word the table of the roll is not known, so the check reports
        // this and returns before it looks up a row. Callers pass resolve as false when the name
        // is itself the key of a row, where looking it up would prove nothing.
        auto kinds = KindsOf(roll);
        if (kinds.size() != 1) {
            std::string list;
            for (const auto& k : kinds) list += (list.empty() ? "" : ", ") + ("\"" + k + "\"");
            Add(f, row, field, "the roll name \"" + roll + "\" must contain exactly one node kind word, found " +
                                   (list.empty() ? "none" : list));
            return;
        }
        // The kind word ends in an underscore, so a name like "common_boss1" counts as a common
        // node although it contains "boss". This test catches such names.
        if (Contains(roll, "boss") && kinds[0] != "boss_")
            Add(f, row, field, "\"boss\" may appear only in boss rolls (stamina pulls the first node containing it)");
        if (resolve) Ref(f, row, field, roll, NodeTable(kinds[0]), false);
    }

    void CheckChapters() {
        const std::string f = "scene_config/scene_config.json";
        // The four chapters are required by name; rows beyond them are allowed and get the same
        // checks.
        for (int c = 1; c <= 4; ++c)
            if (!Has("scene_config", "scene_" + std::to_string(c)))
                Add(f, "", "", "the chapter \"scene_" + std::to_string(c) + "\" is missing");
        for (const Row& r : Rows(f)) {
            Node n = r.node;
            std::string name = Text(n, "Name");
            if (name.rfind("scene_", 0) != 0) {
                Add(f, r.label, "Name", "chapters are named \"scene_\" and their number");
                continue;
            }
            // "scene_" has six characters, so "scene_3" leaves "3". The text is used to build the
            // names of the chapter's other nodes, such as "post_3" and "win_3".
            std::string c = name.substr(6);
            if (Num(n, "Tili") <= 5)
                Add(f, r.label, "Tili", "must stay above 5: difficulties 5 and 6 take 5 stamina off");
            int bosses = 0;
            auto pool = Map(n, "Event");
            for (const auto& [k, e] : pool) {
                std::string at = "Event." + k + ".Roll";
                std::string roll = Text(e, "Roll");
                CheckRoll(f, r.label, at, roll);
                // An absent min or max reads as 0, which is a valid range that adds no entries. A
                // negative min or a max below min is reported.
                int lo = static_cast<int>(Num(e, "min")), hi = static_cast<int>(Num(e, "max"));
                if (lo < 0 || hi < lo) Add(f, r.label, "Event." + k, "needs 0 <= min <= max");
                auto kinds = KindsOf(roll);
                if (kinds.size() == 1 && kinds[0] == "boss_") {
                    ++bosses;
                    if (lo != 1 || hi != 1) Add(f, r.label, "Event." + k, "the boss entry enters the pool once: min = max = 1");
                    if (Num(e, "rank") < 3) Add(f, r.label, "Event." + k + ".rank", "the boss needs a late rank");
                }
                // Only the post and the grave with this chapter's own number are held to 0: in
                // "scene_2" these are "post_2" and "grave_2".
                if ((roll == "post_" + c || roll == "grave_" + c) && (lo != 0 || hi != 0))
                    Add(f, r.label, "Event." + k, "post and grave entries are added by the talent and by graves only: "
                                                  "min = max = 0");
            }
            if (bosses != 1) Add(f, r.label, "Event", "a chapter pool holds exactly one boss entry");
            // Nodes the queue inserts after the boss and the post at difficulty 6.
            int ch = std::atoi(c.c_str());
            std::vector<std::string> closing;
            // Chapters 1 and 2 need their next and reward shop nodes, chapter 3 needs these and
            // "win_3", and chapter 4 needs "win_4" and "special_4".
            if (ch <= 3) closing = {"next_" + c, "rewardshop_" + c};
            if (ch == 3 || ch == 4) closing.push_back("win_" + c);
            if (ch == 4) closing.push_back("special_" + c);
            for (const auto& node : closing) {
                // The names built above all contain a kind word, so the list is not empty and its
                // first entry can be used directly.
                auto kinds = KindsOf(node);
                if (!Has(NodeTable(kinds[0]), node))
                    Add(f, r.label, "", "the closing node \"" + node + "\" of this chapter names no row of " +
                                            NodeTable(kinds[0]));
            }
            // The event number is the chapter plus 34, so chapter 1 needs "event_35" and chapter 4
            // needs "event_38".
            if (!Has("event_config", "event_" + std::to_string(ch + 34)))
                Add(f, r.label, "", "the post of this chapter at difficulty 6 opens \"event_" +
                                        std::to_string(ch + 34) + "\", which is missing");
            // The track name has no underscore: the chapter "scene_2" plays the track "scene2".
            if (!Has("music_config", "scene" + c))
                Add("music_config/music_config.json", "", "music_config", "no music for chapter " + c + " (\"scene" + c + "\")");
        }
        if (!Has("eventlist_config", "eventlist_1"))
            Add("scene_config/eventlist_config.json", "", "", "\"eventlist_1\" (the post at difficulty 6) is missing");
    }

    void CheckFightNodes() {
        const std::string f = "scene_config/enemylist_config.json";
        for (const Row& r : Rows(f)) {
            // The label is the row's own name, so only its form is tested and no lookup is made.
            CheckRoll(f, r.label, "Name", r.label, false);
            auto kinds = KindsOf(r.label);
            if (kinds.size() == 1 && NodeTable(kinds[0]) != "enemylist_config")
                Add(f, r.label, "Name", "a fight node's name holds a fight kind word");
            // Counts the entries other than "none", including keys that do not resolve. A wrong
            // key is thus reported once, by Ref, and not also as an empty node.
            int groups = 0;
            for (const auto& [k, v] : Map(r.node, "Enemy_group")) {
                std::string g = NodeText(v);
                if (g != "none") ++groups;
                Ref(f, r.label, "Enemy_group." + k, g, "monstergroup_config");
            }
            if (groups == 0) Add(f, r.label, "Enemy_group", "holds no monster group other than \"none\"");
        }
        const std::string g = "role_config/monstergroup_config.json";
        for (const Row& r : Rows(g)) {
            Ref(g, r.label, "Weapon_roll", Text(r.node, "Weapon_roll"), "weapon_roll", false);
            Ref(g, r.label, "Card_roll", Text(r.node, "Card_roll"), "card_roll", false);
            int enemies = 0;
            for (const auto& [k, v] : Map(r.node, "Enemy")) {
                // In the Enemy map the key is a board position and the value a role. The value
                // "none" leaves the position empty, but at least one entry must differ from it.
                if (!Has("pos_config", k)) Add(g, r.label, "Enemy." + k, "is not a board position");
                std::string name = NodeText(v);
                Ref(g, r.label, "Enemy." + k, name, "hero_config");
                if (name != "none") ++enemies;
                // Monsters and heroes stand in the same table, so a hero's key would resolve
                // without complaint; the type has to be tested separately.
                if (auto role = Get("hero_config", name))
                    if (Text(*role, "Type") == "hero")
                        Add(g, r.label, "Enemy." + k, "a pickable hero cannot stand in a monster group");
            }
            if (enemies == 0) Add(g, r.label, "Enemy", "a monster group needs at least one monster");
            // The number of pieces is the key, not the value, so a key must consist of digits
            // only.
            for (const auto& [k, v] : Map(r.node, "Weapon_num"))
                if (k.empty() || k.find_first_not_of("0123456789") != std::string::npos)
                    Add(g, r.label, "Weapon_num." + k, "keys are equipment counts");
        }
    }

    // Every node table's rows: their name obeys the roll rules of its kind.
    void CheckNodeTables() {
        // Pairs a file with the lookup that its kind word should lead to. The fight nodes are
        // absent from the list because CheckFightNodes applies the same rule to them.
        struct T {
            const char* file;
            const char* table;
        };
        for (const T& t : {T{"scene_config/eventlist_config.json", "eventlist_config"},
                           T{"scene_config/shop_config.json", "shop_config"}, T{"scene_config/fish_roll.json", "fish_roll"},
                           T{"scene_config/Train_config.json", "Train_config"},
                           T{"scene_config/rest_config.json", "rest_config"}, T{"scene_config/Pray_config.json", "Pray_config"},
                           T{"scene_config/Post_config.json", "Post_config"},
                           T{"scene_config/Grave_config.json", "Grave_config"},
                           T{"scene_config/Next_config.json", "Next_config"}, T{"scene_config/Win_config.json", "Win_config"}}) {
            for (const Row& r : Rows(t.file)) {
                std::string keyField = KeyFields().at(t.file);
                CheckRoll(t.file, r.label, keyField, r.label, false);
                auto kinds = KindsOf(r.label);
                // A roll finds its table through the kind word in its name. A row "rest_2" placed
                // in the training table would be searched for in rest_config and not found, so the
                // two must agree.
                if (kinds.size() == 1 && NodeTable(kinds[0]) != t.table)
                    Add(t.file, r.label, keyField, "the name's kind word \"" + kinds[0] + "\" belongs to " +
                                                       NodeTable(kinds[0]));
            }
        }
        // These names are also tested by CheckChapters, but only for chapter rows that exist. Here
        // the nodes of the first three chapters are required in any case.
        for (int c = 1; c <= 3; ++c)
            for (const std::string& n : {"rewardshop_" + std::to_string(c), "next_" + std::to_string(c)})
                if (!Has(NodeTable(KindsOf(n)[0]), n))
                    Add("scene_config/" + std::string(n[0] == 'r' ? "shop_config.json" : "Next_config.json"), "", "",
                        "\"" + n + "\" is missing");
        // Posts and graves are needed for all four chapters, unlike the shops and next nodes
        // above.
        for (int c = 1; c <= 4; ++c) {
            std::string post = "post_" + std::to_string(c), grave = "grave_" + std::to_string(c);
            if (!Has("Post_config", post)) Add("scene_config/Post_config.json", "", "", "\"" + post + "\" is missing");
            if (!Has("Grave_config", grave)) Add("scene_config/Grave_config.json", "", "", "\"" + grave + "\" is missing");
        }
        // The entries may be "none", but at least one has to name an event, or the node would have
        // nothing to open.
        for (const Row& r : Rows("scene_config/eventlist_config.json")) {
            int events = 0;
            for (const auto& [k, v] : Map(r.node, "Event")) {
                if (NodeText(v) != "none") ++events;
                Ref("scene_config/eventlist_config.json", r.label, "Event." + k, NodeText(v), "event_config");
            }
            if (events == 0) Add("scene_config/eventlist_config.json", r.label, "Event", "holds no event other than \"none\"");
        }
        for (const Row& r : Rows("scene_config/shop_config.json")) {
            // A shop draws from three tables, and none of these keys may be "none".
            Ref("scene_config/shop_config.json", r.label, "Weapon_roll", Text(r.node, "Weapon_roll"), "weapon_roll", false);
            Ref("scene_config/shop_config.json", r.label, "Card_roll", Text(r.node, "Card_roll"), "card_roll", false);
            Ref("scene_config/shop_config.json", r.label, "Medic_roll", Text(r.node, "Medic_roll"), "reward_medic", false);
        }
        const std::string fr = "scene_config/fish_roll.json";
        for (const Row& r : Rows(fr)) {
            // The key of an outcome decides the table of its roll: 2 is gold, 3 potions, 4
            // equipment and 5 cards. Other keys are not looked up. The value may be "none" here;
            // the next loop refuses that for outcomes that can occur.
            for (const auto& [k, v] : Map(r.node, "Reward_roll")) {
                std::string key = NodeText(v);
                if (k == "2") Ref(fr, r.label, "Reward_roll.2", key, "reward_gold");
                else if (k == "3") Ref(fr, r.label, "Reward_roll.3", key, "reward_medic");
                else if (k == "4") Ref(fr, r.label, "Reward_roll.4", key, "weapon_roll");
                else if (k == "5") Ref(fr, r.label, "Reward_roll.5", key, "card_roll");
            }
            for (const auto& [k, v] : Map(r.node, "Reward_rank")) {
                double w = 0;
                v.GetNumber(w);
                bool hasRoll = false;
                for (const auto& [kk, vv] : Map(r.node, "Reward_roll"))
                    if (kk == k && NodeText(vv) != "none") hasRoll = true;
                // Outcome 1 needs no roll. Any other outcome with a weight above 0 does: with
                // Reward_rank "4" at 10 and Reward_roll "4" at "none", outcome 4 is reported. An
                // outcome with weight 0 may lack its entry.
                if (w > 0 && k != "1" && !hasRoll)
                    Add(fr, r.label, "Reward_rank." + k, "the outcome " + k + " needs its Reward_roll entry");
            }
        }
        const std::string tf = "scene_config/Train_config.json";
        for (const Row& r : Rows(tf)) {
            auto c4 = Sub(r.node, "Choose4");
            if (!c4) continue;
            std::string roll = Text(*c4, "Enemy_roll");
            // The lookup is included here, so the sparring fight must name an existing node. The
            // test below then narrows the kind to common and elite, which excludes boss and
            // special fights that share the same table.
            CheckRoll(tf, r.label, "Choose4.Enemy_roll", roll);
            auto kinds = KindsOf(roll);
            if (kinds.size() == 1 && kinds[0] != "common_" && kinds[0] != "elite_")
                Add(tf, r.label, "Choose4.Enemy_roll", "the sparring fight needs a common or elite fight node");
        }
        for (const Row& r : Rows("scene_config/Grave_config.json"))
            Ref("scene_config/Grave_config.json", r.label, "Medic_roll", Text(r.node, "Medic_roll"), "reward_medic", false);
    }

    void CheckRollsAndPotions() {
        const std::string cr = "card_config/card_roll.json";
        for (const Row& r : Rows(cr)) {
            for (const auto& [k, v] : Map(r.node, "Rare"))
                if (k != "1" && k != "2" && k != "3") Add(cr, r.label, "Rare." + k, "card rarities are 1 to 3");
            // Counts the tags whose value is exactly 1. Tags listed with 0 are permitted but do
            // not let the roll find any card.
            int tags = 0;
            for (const auto& [k, v] : Map(r.node, "Tag")) {
                if (!Has("card_tag", k)) Add(cr, r.label, "Tag." + k, "names no card tag");
                std::int64_t val = 0;
                if (v.GetInt(val) && val == 1) ++tags;
            }
            if (tags == 0) Add(cr, r.label, "Tag", "no tag is set: rolls of unlocked cards would find nothing");
        }
        // These three rolls are required by name, whatever the other tables refer to.
        for (const char* need : {"cr4", "cr16", "cr17"})
            if (!Has("card_roll", need)) Add(cr, "", "", std::string("the roll \"") + need + "\" is missing");
        const std::string wr = "weapon_config/weapon_roll.json";
        for (const Row& r : Rows(wr)) {
            // Keys must be a single digit from 1 to 4, for rarities and for kinds alike, which
            // matches the range CheckEquipment demands of the pieces.
            for (const auto& [k, v] : Map(r.node, "Rare"))
                if (k.size() != 1 || k[0] < '1' || k[0] > '4') Add(wr, r.label, "Rare." + k, "rarities are 1 to 4");
            for (const auto& [k, v] : Map(r.node, "type"))
                if (k.size() != 1 || k[0] < '1' || k[0] > '4') Add(wr, r.label, "type." + k, "equipment kinds are 1 to 4");
        }
        const std::string rm = "scene_config/reward_medic.json";
        for (const Row& r : Rows(rm)) {
            auto medic = Map(r.node, "Medic");
            for (const auto& [k, v] : medic) Ref(rm, r.label, "Medic." + k, NodeText(v), "medic_config", false);
            // A weight and its potion are tied by the same key in two maps. A weight without a
            // potion is reported, while a potion without a weight is not.
            for (const auto& [k, v] : Map(r.node, "Medic_rank")) {
                bool found = std::any_of(medic.begin(), medic.end(), [&](const auto& m) { return m.first == k; });
                if (!found) Add(rm, r.label, "Medic_rank." + k, "has no potion under the same key in Medic");
            }
        }
        const std::string mf = "scene_config/medic_config.json";
        static const std::set<std::string> words = {"HpPer", "MpPer", "Health", "Mana", "HpMax", "MpMax",
                                                    "Strength", "Agility", "Intellect", "none"};
        for (const Row& r : Rows(mf)) {
            auto eff = Map(r.node, "Effect");
            std::set<std::string> seen;
            // All four effect slots and their ranges must be present. An unused slot holds "none"
            // and still needs its range. Slot 2 uses "Effect2" with "Num2".
            for (int i = 1; i <= 4; ++i) {
                std::string k = "Effect" + std::to_string(i);
                auto it = std::find_if(eff.begin(), eff.end(), [&](const auto& e) { return e.first == k; });
                if (it == eff.end()) {
                    Add(mf, r.label, "Effect." + k, "is missing (a potion lists Effect1 to Effect4)");
                } else {
                    std::string w = NodeText(it->second);
                    if (!words.count(w)) Add(mf, r.label, "Effect." + k, "\"" + w + "\" is not a potion effect");
                    // insert reports whether the word is new, so the second use of an effect
                    // within one potion is caught. "none" may fill several slots.
                    if (w != "none" && !seen.insert(w).second)
                        Add(mf, r.label, "Effect." + k, "repeats the effect \"" + w + "\"");
                }
                auto range = Map(r.node, "Num" + std::to_string(i));
                double lo = 0, hi = 0;
                bool hasLo = false, hasHi = false;
                for (const auto& [kk, v] : range) {
                    // A bound counts only when it is a number. With "Min" instead of "min" the row
                    // is reported twice: once for the spelling and once for the missing bound.
                    if (kk == "min") hasLo = v.GetNumber(lo);
                    if (kk == "max") hasHi = v.GetNumber(hi);
                    if (kk == "Min" || kk == "Max")
                        Add(mf, r.label, "Num" + std::to_string(i) + "." + kk, "potion ranges read \"min\" and \"max\"");
                }
                if (!hasLo || !hasHi) Add(mf, r.label, "Num" + std::to_string(i), "needs \"min\" and \"max\"");
                else if (hi < lo) Add(mf, r.label, "Num" + std::to_string(i), "max is below min");
            }
        }
        const std::string rg = "scene_config/reward_gold.json";
        for (const Row& r : Rows(rg)) {
            // Gold ranges are spelled with capitals, the opposite of the potion ranges. Only the
            // presence of the two keys is tested.
            bool lo = false, hi = false;
            for (const auto& [k, v] : Map(r.node, "Num")) {
                if (k == "Min") lo = true;
                if (k == "Max") hi = true;
            }
            if (!lo || !hi) Add(rg, r.label, "Num", "gold rewards read \"Min\" and \"Max\"");
        }
    }

    void CheckEvents() {
        const std::string f = "scene_config/event_config.json";
        static const std::set<std::string> costs = {"Hp", "Gold", "Goldper", "Weapon_lose", "Strength", "Agility",
                                                    "Intellect", "Luck", "none"};
        static const std::set<std::string> outcomes = {"Strength", "Agility", "Intellect", "Luck",
                                                       "Mana_regeneration", "All", "Hp", "Hpper", "Gold", "Card",
                                                       "Card_roll", "Weapon", "Weapon_roll", "Battle", "none"};
        for (const Row& r : Rows(f)) {
            int shown = static_cast<int>(Num(r.node, "Choose_num"));
            if (shown < 1 || shown > 4) Add(f, r.label, "Choose_num", "an event shows 1 to 4 choices");
            // Only the choices that are shown are examined: with Choose_num 2 the blocks Choose3
            // and Choose4 are passed over. The limit of 4 keeps a number that is too large from
            // asking for blocks the record does not have.
            for (int i = 1; i <= std::min(shown, 4); ++i) {
                std::string at = "Choose" + std::to_string(i);
                auto c = Sub(r.node, at);
                if (!c) {
                    Add(f, r.label, at, "the choice is shown but missing");
                    continue;
                }
                std::string cost = Text(*c, "Cost_type");
                if (!costs.count(cost)) Add(f, r.label, at + ".Cost_type", "\"" + cost + "\" is not a cost kind");
                // Reward and punishment take the same outcome words and the same kinds of
                // argument, so one body handles both. The first name is the field with the kind,
                // the second the field with the key.
                for (auto [type, arg] : {std::pair{"Reward_type", "reward"}, std::pair{"Punish_type", "Punish"}}) {
                    std::string t = Text(*c, type), a = Text(*c, arg);
                    std::string fa = at + "." + arg;
                    if (!outcomes.count(t)) Add(f, r.label, at + "." + type, "\"" + t + "\" is not an outcome kind");
                    if (t == "Card") {
                        // A card outcome is given by the card's Skill and not by its Number, so it
                        // needs the second card index instead of Ref.
                        if (!cardsBySkill_["card_config"].count(a))
                            Add(f, r.label, fa, "\"" + a + "\" is the Skill of no card_config row");
                    } else if (t == "Card_roll") {
                        Ref(f, r.label, fa, a, "card_roll", false);
                    } else if (t == "Weapon") {
                        Ref(f, r.label, fa, a, "weapon_config", false);
                    } else if (t == "Weapon_roll") {
                        Ref(f, r.label, fa, a, "weapon_roll", false);
                    } else if (t == "Battle") {
                        // The node must exist, which CheckRoll tests with its lookup. The test
                        // after it refuses kinds that are not fights.
                        CheckRoll(f, r.label, fa, a);
                        auto kinds = KindsOf(a);
                        if (kinds.size() == 1 && NodeTable(kinds[0]) != "enemylist_config")
                            Add(f, r.label, fa, "a battle outcome names a fight node");
                    }
                }
            }
        }
    }

    void CheckProfileTables() {
        const std::string gf = "gift_config/gift_config.json";
        // The eight talents are required by name. Rows beyond them are allowed and not examined.
        for (int i = 1; i <= 8; ++i) {
            std::string g = "gift" + std::to_string(i);
            auto row = Get("gift_config", g);
            if (!row) {
                Add(gf, "", "", "the talent \"" + g + "\" is missing");
                continue;
            }
            if ((i == 7 || i == 8) && Num(*row, "Maxlevel") > 3)
                Add(gf, g, "Maxlevel", "has three slots: at most 3");
            if (Num(*row, "Cost") <= 0) Add(gf, g, "Cost", "must be above 0");
            // Without a Reward block the key is empty, and Ref reports it for the two talents that
            // need one: 5 names an equipment roll and 6 a card roll.
            auto reward = Sub(*row, "Reward");
            std::string other = reward ? Text(*reward, "Other") : "";
            if (i == 5) Ref(gf, g, "Reward.Other", other, "weapon_roll", false);
            if (i == 6) Ref(gf, g, "Reward.Other", other, "card_roll", false);
        }
        CheckLevels("gift_config/gift_level.json", 40);
        const std::string af = "achieve_config/achieve_config.json";
        // Builds the list of required achievements: k_1 to k_4, h_1 to h_7, l_1 to l_4 and a_5, 16
        // in all. Other rows may exist, and the target count below is tested for them too.
        std::vector<std::string> need;
        for (int i = 1; i <= 4; ++i) need.push_back("k_" + std::to_string(i));
        for (int i = 1; i <= 7; ++i) need.push_back("h_" + std::to_string(i));
        for (int i = 1; i <= 4; ++i) need.push_back("l_" + std::to_string(i));
        need.push_back("a_5");  // set by a won elite or special fight
        for (const auto& k : need)
            if (!Has("achieve_config", k)) Add(af, "", "", "the achievement \"" + k + "\" is missing");
        for (const Row& r : Rows(af))
            if (Num(r.node, "Num") < 1) Add(af, r.label, "Num", "the target count must be at least 1");
        // Battle music is required under three fixed names; the chapter tracks are tested by
        // CheckChapters.
        for (const char* k : {"battle1", "battle2", "battle3"})
            if (!Has("music_config", k))
                Add("music_config/music_config.json", "", std::string("music_config.") + k, "is missing");
    }

    // Every screen template that exists: a JSON object whose components are
    // registered types and whose nested templates exist.
    void CheckTemplates() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path root = fs::path(resources_) / "Profabs";
        // Without a resources folder or its Profabs subfolder this step is left out silently, so
        // the tables can be checked on their own.
        if (resources_.empty() || !fs::is_directory(root, ec)) return;
        std::vector<fs::path> files;
        // The forms that take an error code do not throw; an error ends the walk with the files
        // found so far.
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
        // Directory iteration has no fixed order, so the files are sorted to give the same report
        // on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string rel = "Profabs/" + fs::relative(file, root, ec).generic_string();
            auto text = engine::Files::ReadText(file.string());
            json::Document doc;
            if (!text) {
                Add(rel, "", "", "cannot be read");
                continue;
            }
            if (auto err = doc.Parse(*text, rel)) {
                Add(rel, "", err->path, "not valid JSON: " + err->message);
                continue;
            }
            if (doc.root().kind() != Node::Kind::Object) {
                Add(rel, "", "", "a template is one JSON object");
                continue;
            }
            // The file name without its extension stands for the root object, and the names of the
            // children are added to it to form the place shown in messages.
            std::string name = file.stem().string();
            CheckTemplateObject(rel, doc.root(), name, 0);
        }
    }

    void CheckTemplateObject(const std::string& file, Node obj, const std::string& at, int depth) {
        // Bounds the recursion on deeply nested children; objects more than 64 levels down are not
        // examined.
        if (depth > 64) return;
        if (auto nested = obj.find("template")) {
            std::string t = NodeText(*nested);
            // A bare name means a file in Profabs: "Button" becomes "Profabs/Button.json". A name
            // with a slash is taken relative to the resources folder. The nested template is only
            // tested for existence and not opened from here.
            std::string path = t.find('/') == std::string::npos ? "Profabs/" + t : t;
            if (t.empty() || !engine::Files::Exists(resources_ + path + ".json"))
                Add(file, at, "template", "no template \"" + path + "\"");
        }
        if (auto comps = obj.find("components")) {
            for (std::size_t i = 0; i < comps->size(); ++i) {
                Node c = comps->at(i);
                std::string type = Text(c, "type");
                std::string field = "components[" + std::to_string(i) + "].type";
                // The type must be known to the component registry of the running program, so
                // components have to be registered before the check runs.
                if (c.kind() != Node::Kind::Object || type.empty())
                    Add(file, at, field, "a component needs its type");
                else if (!engine::ComponentRegistry::Has(type))
                    Add(file, at, field, "\"" + type + "\" is not a registered component type");
            }
        }
        if (auto children = obj.find("children")) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                Node child = children->at(i);
                if (child.kind() != Node::Kind::Object) {
                    Add(file, at, "children[" + std::to_string(i) + "]", "a child is an object");
                    continue;
                }
                // Messages show the path of names from the root, such as "Shop/Panel/Buy". An
                // unnamed child appears as "GameObject", and siblings with equal names look alike.
                std::string name = Text(child, "name");
                if (name.empty()) name = "GameObject";
                CheckTemplateObject(file, child, at + "/" + name, depth + 1);
            }
        }
    }

    // Keys the program itself names.
    void CheckBuiltInKeys() {
        // The keys come from the program's constants, so a change to a constant or to a table is
        // noticed when the two no longer agree.
        for (const std::string* s : {&CommonConfig::nandu0, &CommonConfig::nandu1, &CommonConfig::nandu2,
                                     &CommonConfig::nandu3, &CommonConfig::nandu4, &CommonConfig::nandu5,
                                     &CommonConfig::nandu6})
            if (!Has("skill_config", *s))
                Add("skill_config/skill2_config.json", "", "", "the difficulty skill \"" + *s + "\" is missing");
        if (!Has("hero_config", CommonConfig::secretHero))
            Add("role_config/hero_config.json", "", "", "the secret hero \"" + CommonConfig::secretHero + "\" is missing");
        if (!Has("skill_config", "b_3001_1"))
            Add("skill_config/skill2_config.json", "", "", "the prayer card \"b_3001_1\" is missing");
        if (!Has("card_config", "c_183"))
            Add("card_config/card_config.json", "", "", "\"c_183\" (unlocked in every new profile) is missing");
        // The post cards a new profile's talents start with (the store is loaded by now).
        for (const std::string& c : FileMgr::NewGameGiftData().cards)
            if (!Has("skill_config", c) || !cardsBySkill_["card_config"].count(c))
                Add("card_config/card_config.json", "", "",
                    "\"" + c + "\" (a new profile's talent post card) needs a skill and a card");
        for (const char* file : {"skill_config/skill1_random.json", "skill_config/skill2_random.json"}) {
            bool second = std::string(file) == "skill_config/skill2_random.json";
            // The row that is used has the word "Number" itself as its key; other rows of these
            // files are not examined here.
            auto row = Get(second ? "skill2_random" : "skill1_random", "Number");
            if (!row) {
                Add(file, "", "", "the row whose Number is \"Number\" (the one used) is missing");
                continue;
            }
            // The skills are the keys of this map, and the values play no part in the check.
            for (const auto& [k, v] : Map(*row, "skill")) {
                Ref(file, "Number", "skill." + k, k, "skill_config", false);
                if (second) {
                    // For the second file the level-2 form must exist as well: "b_20_1" needs
                    // "b_20_2". A key without an underscore has no such form and is left to the
                    // Ref above.
                    auto us = k.rfind('_');
                    std::string two = k.substr(0, us + 1) + "2";
                    if (us != std::string::npos && !Has("skill_config", two))
                        Add(file, "Number", "skill." + k, "needs its level-2 form \"" + two + "\"");
                }
            }
        }
    }
};

}  // namespace

// A new Checker for each call, so runs share none of its rows, indexes or problems. An empty
// resourcesDir leaves the template check out.
std::vector<DataProblem> DataCheck::Run(const std::string& tablesDir, const std::string& resourcesDir) {
    return Checker(tablesDir, resourcesDir).Run();
}

// Gives the fields in declaration order, and an empty list for a record that is not known.
std::vector<std::string> DataCheck::FieldNames(const std::string& record) {
    std::vector<std::string> names;
    auto it = Layouts().find(record);
    if (it != Layouts().end())
        for (const auto& f : it->second) names.push_back(f.name);
    return names;
}

// The names come out sorted, because the layouts are kept in a std::map, and include nested
// records such as "Target".
std::vector<std::string> DataCheck::RecordNames() {
    std::vector<std::string> names;
    for (const auto& [name, fields] : Layouts()) names.push_back(name);
    return names;
}

// Joins the parts that are present, for example "role_config/hero_config.json: row h_1: field
// Type: must be ...". A problem with a whole file shows just the file and the message.
std::string DataCheck::Format(const DataProblem& p) {
    std::string out = p.file;
    if (!p.row.empty()) out += ": row " + p.row;
    if (!p.field.empty()) out += ": field " + p.field;
    out += ": " + p.message;
    return out;
}

// Checks the folders that the engine itself uses. It returns 0 when nothing was found and 1
// otherwise, whatever the number of problems, so a caller can use the result as an exit code. The
// summary line comes last, after the problems.
int DataCheck::Main(std::ostream& out) {
    auto problems = Run(engine::Files::StreamingAssetsDir(), engine::Files::ResourcesDir());
    for (const auto& p : problems) out << Format(p) << "\n";
    if (problems.empty()) {
        out << "check-data: " << Files().size() << " tables, no problems\n";
        return 0;
    }
    out << "check-data: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << "\n";
    return 1;
}
