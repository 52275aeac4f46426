/*
 * Holds the loaded configuration as plain structs of lists, with no index or lookup code of its
 * own. The table list in ConfigTables.cpp refers to these members by pointer and fills them from
 * the files, so a member's type decides which record its rows are read as. A new table needs a
 * member here, its name in the macro line below the struct, and an entry in that table list.
 */
#pragma once
// The four stores of the configuration tables: one list per table (merged lists included).
// Members are the JSON keys, in the order the records declare them.
#include <string>
#include <vector>

#include "core/config/RoleRecords.h"
#include "core/config/EquipRecords.h"
#include "core/config/SkillRecords.h"
#include "core/config/SceneRecords.h"

// Heroes and monsters, levels, attribute bonuses, AI profiles.
struct RoleConfig {
    std::vector<RoleData> hero_config;
    // Rows are named by their level field instead of a Number or Name.
    std::vector<LvData> lv_config;
    // A single object whose file is read whole. SkillConfig has a list of the same name with a
    // different record type, so always tell the two apart by their store.
    QualityConfig quality_config;
    std::vector<AiData> ai_config;
};
// Repeats the struct's member names in the same order; keep both in step when a member is added or
// renamed.
QB_JSON_RECORD(RoleConfig, hero_config, lv_config, quality_config, ai_config)

// Equipment templates and their rolls.
struct EquipConfigAll {
    std::vector<EquipData> weapon_config;
    std::vector<QualityRandomData> quality_random;
    // The same record type as the skill lists of SkillConfig, but its table reports it under its
    // own name and not as "skill_config".
    std::vector<SkillData> att_skill;
    std::vector<SkillRandomData> skill_random;
    std::vector<WeaponRareData> weapon_rare;
};
QB_JSON_RECORD(EquipConfigAll, weapon_config, quality_random, att_skill, skill_random, weapon_rare)

// Skills, cards, buffs, effects, passives, positions, animations.
struct SkillConfig {
    std::vector<SpecialData> special_config;
    std::vector<BuffData> buff_config;
    std::vector<CardData> card_config;
    std::vector<CostData> cost_config;
    std::vector<DamageData> damage_config;
    std::vector<EffectData> effect_config;
    std::vector<QualityData> quality_config;
    // Its file keeps the rows under the root key "card_config", not under the member's name.
    std::vector<PosData> pos_config;
    // No table entry reads into this member directly; the entries of skill1_config, skill2_config
    // and weapon_skill carry "skill_config" as their list name.
    std::vector<SkillData> skill_config;
    // Filled by two files, event_animator.json and texiao_animator.json, whose rows are appended
    // one after the other.
    std::vector<AnimatorEventData> event_animator;
    // Also shared by two files: role and bullet animations end up in this one list, and a Number
    // present in both is kept twice.
    std::vector<AnimatorData> animator_config;
    std::vector<TexiaoData> texiao_config;
    std::vector<CardTagData> card_tag;
    std::vector<SkillData> skill1_config;
    std::vector<SkillData> skill2_config;
    std::vector<SkillData> weapon_skill;
    std::vector<CardPic> card_pic;
    std::vector<ParticalData> partical_config;
    // Uses the particle record for lines as well; only the list tells the two kinds apart.
    std::vector<ParticalData> line_config;
    std::vector<SkillRandomData2> skill1_random;
    std::vector<SkillRandomData2> skill2_random;
    std::vector<SpecialData> ring_config;
};
QB_JSON_RECORD(SkillConfig, special_config, buff_config, card_config, cost_config, damage_config, effect_config, quality_config, pos_config, skill_config, event_animator, animator_config, texiao_config, card_tag, skill1_config, skill2_config, weapon_skill, card_pic, partical_config, line_config, skill1_random, skill2_random, ring_config)

// Chapters, node kinds, rewards, talents, music, achievements.
struct SceneConfig {
    std::vector<SceneData> scene_config;
    std::vector<EnemyListData> enemylist_config;
    std::vector<EventListData> eventlist_config;
    std::vector<MonsterGroupData> monstergroup_config;
    std::vector<CardRollData> card_roll;
    std::vector<WeaponRollData> weapon_roll;
    // Read from the root key "rest_config" of its own file, although rest_config below is a
    // separate list.
    std::vector<EventConfigData> event_config;
    std::vector<ShopData> shop_config;
    std::vector<FishRollData> fish_roll;
    std::vector<TrainData> Train_config;
    std::vector<RestData> rest_config;
    std::vector<PrayData> Pray_config;
    std::vector<PostData> post_config;
    std::vector<GraveData> Grave_config;
    std::vector<GiftData> gift_config;
    std::vector<GiftLevelData> gift_level;
    std::vector<RewardMedicData> reward_medic;
    std::vector<MedicData> medic_config;
    std::vector<RewardGoldData> reward_gold;
    std::vector<NextData> Next_config;
    std::vector<WinData> win_config;
    // The one member of this store that is a single object, so it has no rows to walk.
    MusicDataConfig music_config;
    std::vector<AchieveConfigData> achieve_config;
};
QB_JSON_RECORD(SceneConfig, scene_config, enemylist_config, eventlist_config, monstergroup_config, card_roll, weapon_roll, event_config, shop_config, fish_roll, Train_config, rest_config, Pray_config, post_config, Grave_config, gift_config, gift_level, reward_medic, medic_config, reward_gold, Next_config, win_config, music_config, achieve_config)
