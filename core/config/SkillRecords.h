#pragma once
// Rows of the skill, card, damage, buff, effect, passive, aura, position and animation tables.
// Members are the JSON keys, in the order the records declare them.
#include <string>
#include <vector>

#include "engine/json/Json.h"

// The targeting block of a skill.
struct Target {
    bool Need_choose = false;
    std::string Target_type;
    std::string Target_moren;
    std::string Target_initial;
    std::string Target_initial2;
    bool No_role = false;
    std::string Teshu;
    float TeshuNum = 0;
    std::string Teshu_tishi;
    std::string Target_scope;
    float Damage_per = 0;
    int Number = 0;
    std::string Special_target;

    bool operator==(const Target&) const = default;
};
QB_JSON_RECORD(Target, Need_choose, Target_type, Target_moren, Target_initial, Target_initial2, No_role, Teshu, TeshuNum, Teshu_tishi, Target_scope, Damage_per, Number, Special_target)

// An effect block of a skill.
struct Xiaoguo {
    std::string Effect;
    std::string Special;
    std::string Texiao_name;
    std::string Ring;
    std::string Damage;
    std::string buff1;
    std::string buff2;
    std::string Animator;
    int Time = 0;
    int Cishu = 0;
    float Texiao_interval = 0;
    float Time_first = 0;
    float Time_interval = 0;

    bool operator==(const Xiaoguo&) const = default;
};
QB_JSON_RECORD(Xiaoguo, Effect, Special, Texiao_name, Ring, Damage, buff1, buff2, Animator, Time, Cishu, Texiao_interval, Time_first, Time_interval)

// A skill (skill1/skill2/weapon_skill/att_skill rows), which is also the face of a card.
struct SkillData {
    std::string Number;
    int help = 0;
    int Level = 0;
    int rare = 0;
    std::string Card;
    std::string Des_name;
    std::string Des_type;
    std::string Des;
    std::string Des2;
    std::string Des_tar;
    std::string Des_tar_2;
    std::string Des_tar_3;
    std::string Des_cost;
    std::string Pic1;
    std::string Pic2;
    std::string Pic3;
    std::string Texiao_name;
    std::string Quality;
    std::string Animator;
    std::string Animator2;
    float Cd = 0;
    std::string Cost;
    float Cost_interval = 0;
    std::string Cost1;
    std::string Cost2;
    std::string Chufa_type;
    float Chufa_gailv = 0;
    int Skill_type = 0;
    int Skill_ai = 0;
    ::Target Target;
    Xiaoguo Xiaoguo1;
    Xiaoguo Xiaoguo2;

    bool operator==(const SkillData&) const = default;
};
QB_JSON_RECORD(SkillData, Number, help, Level, rare, Card, Des_name, Des_type, Des, Des2, Des_tar, Des_tar_2, Des_tar_3, Des_cost, Pic1, Pic2, Pic3, Texiao_name, Quality, Animator, Animator2, Cd, Cost, Cost_interval, Cost1, Cost2, Chufa_type, Chufa_gailv, Skill_type, Skill_ai, Target, Xiaoguo1, Xiaoguo2)

// A stack of one card in a bag or grave (saved, not read from a table).
struct BackCard {
    ::SkillData SkillData;
    int Count = 0;
};
QB_JSON_RECORD(BackCard, SkillData, Count)

// One row of card_config/card_config.json: a collectable card.
struct CardData {
    std::string Number;
    std::string Skill;
    std::string Name;
    int price = 0;
    int Type = 0;
    int Rare = 0;
    int Is_lock = 0;
    float Gailv = 0;
    OrderedMap<std::string, int> Tag;
};
QB_JSON_RECORD(CardData, Number, Skill, Name, price, Type, Rare, Is_lock, Gailv, Tag)

// One row of card_config/card_tag.json: a card tag.
struct CardTagData {
    int Tag = 0;
    std::string Des;
    int Group = 0;
};
QB_JSON_RECORD(CardTagData, Tag, Des, Group)

// One row of card_config/card_pic.json: the card frame of a rarity.
struct CardPic {
    int Rare = 0;
    std::string Bg1;
    std::string Bg2;
    std::string Color;
    float R = 0;
    float G = 0;
    float B = 0;
};
QB_JSON_RECORD(CardPic, Rare, Bg1, Bg2, Color, R, G, B)

// One row of skill1_random.json or skill2_random.json: skills of the secret hero's deck.
struct SkillRandomData2 {
    std::string Number;
    OrderedMap<std::string, int> skill;
};
QB_JSON_RECORD(SkillRandomData2, Number, skill)

// One row of skill_config/quality_config.json: the attribute scaling of a skill.
struct QualityData {
    std::string Number;
    int Number2 = 0;
    int Level = 0;
    float Strength = 0;
    float Agility = 0;
    float Intellect = 0;
};
QB_JSON_RECORD(QualityData, Number, Number2, Level, Strength, Agility, Intellect)

// One row of skill_config/cost_config.json: a casting cost.
struct CostData {
    std::string Number;
    std::string Des1;
    std::string Des2;
    float Hp_cur = 0;
    float Mana_cur = 0;
    float Hp = 0;
    float Mana = 0;
    float Strength = 0;
    float Agility = 0;
    float Intellect = 0;
    float Lucky = 0;
};
QB_JSON_RECORD(CostData, Number, Des1, Des2, Hp_cur, Mana_cur, Hp, Mana, Strength, Agility, Intellect, Lucky)

// The damage formula of a DamageData.
struct Damage {
    std::string animator;
    std::string Damage_type;
    float Damage_base = 0;
    float att_per = 0;
    float Strength_per = 0;
    float Agility_per = 0;
    float Intellect_per = 0;
    bool Extra_type = false;
    float Extra_per = 0;
    std::string Extra_quality;
};
QB_JSON_RECORD(Damage, animator, Damage_type, Damage_base, att_per, Strength_per, Agility_per, Intellect_per, Extra_type, Extra_per, Extra_quality)

// One row of skill_config/damage_config.json.
struct DamageData {
    std::string Number;
    std::string Desname;
    std::string Des1;
    std::string Des2;
    Damage Damage1;
};
QB_JSON_RECORD(DamageData, Number, Desname, Des1, Des2, Damage1)

// One row of skill_config/buff_config.json.
struct BuffData {
    std::string Number;
    std::string Des_name;
    std::string Des;
    std::string Pic;
    int Level = 0;
    float Time = 0;
    std::string Type;
    std::string Texiao;
    std::string Texiao2;
    OrderedMap<std::string, float> Float;
    OrderedMap<std::string, std::string> String;
};
QB_JSON_RECORD(BuffData, Number, Des_name, Des, Pic, Level, Time, Type, Texiao, Texiao2, Float, String)

// One row of skill_config/effect_config.json.
struct EffectData {
    std::string Number;
    std::string Des1;
    std::string Des2;
    std::string Type;
    OrderedMap<std::string, float> Float;
    OrderedMap<std::string, std::string> String;
};
QB_JSON_RECORD(EffectData, Number, Des1, Des2, Type, Float, String)

// One row of skill_config/special_config.json (a passive) or ring_config.json (an aura).
struct SpecialData {
    std::string Number;
    std::string Des_name;
    std::string Des1;
    int Level = 0;
    std::string Special;
    std::string Pic;
    std::string Type;
    std::string Texiao;
    OrderedMap<std::string, float> Float;
    OrderedMap<std::string, std::string> String;
};
QB_JSON_RECORD(SpecialData, Number, Des_name, Des1, Level, Special, Pic, Type, Texiao, Float, String)

// One row of skill_config/pos_config.json: a battle position and its neighbours.
struct PosData {
    int Number = 0;
    int c1 = 0;
    int c2 = 0;
    int c3 = 0;
    int c4 = 0;
    int c5 = 0;
    int c6 = 0;
    int c7 = 0;
    int c8 = 0;
    int f1 = 0;
    int f2 = 0;
    int f3 = 0;
    int f4 = 0;
    int f5 = 0;
    int f6 = 0;
    int f7 = 0;
    int f8 = 0;
    int f9 = 0;
    OrderedMap<std::string, int> round1;
    OrderedMap<std::string, int> round2;
    OrderedMap<std::string, int> round3;
    OrderedMap<std::string, int> round4;
};
QB_JSON_RECORD(PosData, Number, c1, c2, c3, c4, c5, c6, c7, c8, f1, f2, f3, f4, f5, f6, f7, f8, f9, round1, round2, round3, round4)

// Tint and scale of an animation.
struct AnimatorDataTexiao {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;
    float Scale = 0;
};
QB_JSON_RECORD(AnimatorDataTexiao, R, G, B, A, Scale)

// One row of animator/role_animator.json or bullet_animator.json.
struct AnimatorData {
    std::string Number;
    std::string Des1;
    std::string Move;
    float speed = 0;
    OrderedMap<std::string, std::string> Event;
    AnimatorDataTexiao Texiao;
};
QB_JSON_RECORD(AnimatorData, Number, Des1, Move, speed, Event, Texiao)

// Placement of an effect of an animation event.
struct TexiaoAnimatorData {
    int isloop = 0;
    int timelimit = 0;
    std::string name;
    std::string bullet;
    std::string line;
    float pos_x = 0;
    float pos_y = 0;
    float pos_z = 0;
    float rot_x = 0;
    float rot_y = 0;
    float rot_z = 0;
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;
    float Scale = 0;
};
QB_JSON_RECORD(TexiaoAnimatorData, isloop, timelimit, name, bullet, line, pos_x, pos_y, pos_z, rot_x, rot_y, rot_z, R, G, B, A, Scale)

// One row of animator/event_animator.json or texiao_animator.json.
struct AnimatorEventData {
    int time = 0;
    std::string Number;
    std::string Music;
    std::string Event;
    TexiaoAnimatorData Texiao;
};
QB_JSON_RECORD(AnimatorEventData, time, Number, Music, Event, Texiao)

// One row of animator/partical_config.json or line_config.json.
struct ParticalData {
    int isloop = 0;
    std::string Number;
    std::string Des1;
    std::string Name;
    int Time = 0;
    int PosType = 0;
};
QB_JSON_RECORD(ParticalData, isloop, Number, Des1, Name, Time, PosType)

// One row of animator/texiao_config.json (kept, read by nothing).
struct TexiaoData {
    std::string Number;
    std::string Path;
    std::string help1;
    float Scale_x = 0;
    float Scale_y = 0;
    float Scale_z = 0;
    OrderedMap<std::string, std::string> Pic;
};
QB_JSON_RECORD(TexiaoData, Number, Path, help1, Scale_x, Scale_y, Scale_z, Pic)
