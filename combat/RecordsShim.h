#pragma once
// TEMPORARY stand-ins for the configuration and run-time records, used only on
// this branch until the real records land.  Never landed.
#include "core/OrderedMap.h"
#include <optional>
#include <string>
#include <vector>

using FloatMap = OrderedMap<std::string, float>;
using StringMap = OrderedMap<std::string, std::string>;

struct Target {
    bool Need_choose = false;
    std::string Target_type, Target_moren, Target_initial, Target_initial2;
    bool No_role = false;
    std::string Teshu;
    float TeshuNum = 0;
    std::string Teshu_tishi, Target_scope;
    float Damage_per = 0;
    int Number = 0;
    std::string Special_target;
};
struct Xiaoguo {
    std::string Effect, Special, Texiao_name, Ring, Damage, buff1, buff2, Animator;
    int Time = 0, Cishu = 0;
    float Texiao_interval = 0, Time_first = 0, Time_interval = 0;
};
struct SkillData {
    std::string Number;
    int help = 0, Level = 0, rare = 0;
    std::string Card, Des_name, Des_type, Des, Des2, Des_tar, Des_tar_2, Des_tar_3, Des_cost, Pic1, Pic2, Pic3,
        Texiao_name, Quality, Animator, Animator2;
    float Cd = 0;
    std::string Cost;
    float Cost_interval = 0;
    std::string Cost1, Cost2, Chufa_type;
    float Chufa_gailv = 0;
    int Skill_type = 0, Skill_ai = 0;
    ::Target Target;
    Xiaoguo Xiaoguo1, Xiaoguo2;
};
struct QualityData {
    std::string Number;
    int Number2 = 0, Level = 0;
    float Strength = 0, Agility = 0, Intellect = 0;
};
struct CostData {
    std::string Number, Des1, Des2;
    float Hp_cur = 0, Mana_cur = 0, Hp = 0, Mana = 0, Strength = 0, Agility = 0, Intellect = 0, Lucky = 0;
};
struct BuffData {
    std::string Number, Des_name, Des, Pic;
    int Level = 0;
    float Time = 0;
    std::string Type, Texiao, Texiao2;
    FloatMap Float;
    StringMap String;
};
struct EffectData {
    std::string Number, Des1, Des2, Type;
    FloatMap Float;
    StringMap String;
};
struct SpecialData {
    std::string Number, Des_name, Des1;
    int Level = 0;
    std::string Special, Pic, Type, Texiao;
    FloatMap Float;
    StringMap String;
};
struct Qulity {
    float Name = 0;
    std::string Desname;
    float Health = 0, Health_regeneration = 0, Mana = 0, Mana_regeneration = 0, Speed = 0, Att = 0, Armor = 0,
          Dodge = 0, Physical_res = 0, Magic_res = 0;
};
struct QualityConfig {
    Qulity Strength, Agility, Intellect;
};
struct TexiaoAnimatorData {
    int isloop = 0, timelimit = 0;
    std::string name, bullet, line;
};
struct AnimatorEventData {
    int time = 0;
    std::string Number, Music, Event;
    TexiaoAnimatorData Texiao;
};
struct ParticalData {
    int isloop = 0;
    std::string Number, Des1, Name;
    int Time = 0, PosType = 0;
};
struct CurChangeValue {
    float curHp = 0, curMp = 0, maxHp = 0, maxMp = 0;
};
struct EventProperty {
    float Strength = 0, Agility = 0, Intellect = 0, Luck = 0, Mana_regeneration = 0;
};
struct RoleAiData {
    float hpPerMin = 0, mpPerMin = 0, hpPerMax = 0, mpPerMax = 0;
    int skillNum = 0;
    FloatMap skills;
};
struct RoleProperty {
    std::string name, Pic, Pic1;
    std::optional<SkillData> mode;
    std::string des;
    int level = 0;
    float price = 0, scale = 0;
    FloatMap propertys;
    std::optional<::CurChangeValue> CurChangeValue;
    std::optional<::EventProperty> EventProperty;
    std::string type;
    float exp = 0;
    std::vector<std::string> skills;
    std::vector<RoleAiData> ai;
};
enum class EquipType { none = 0, twohand = 1, onehand = 2, clothes = 3, ornament = 4 };
struct EquipProperty {
    std::string number;
    EquipType type = EquipType::none;
    int level = 0, rare = 0;
    std::string name, icon, bg;
    int islock = 0;
    float price = 0;
    FloatMap propertys, attachpropertys;
    std::vector<std::string> skills;
    std::optional<SkillData> mode;
};

struct RoleConfigStore {
    QualityConfig quality_config;
};
struct SkillConfigStore {
    std::vector<SpecialData> special_config, ring_config;
    std::vector<BuffData> buff_config;
    std::vector<CostData> cost_config;
    std::vector<QualityData> quality_config;
    std::vector<SkillData> skill_config;
    std::vector<AnimatorEventData> event_animator;
    std::vector<ParticalData> partical_config;
};

class JsonDataMgr {
public:
    static inline RoleConfigStore RoleConfig;
    static inline SkillConfigStore SkillConfig;
    template <class V>
    static const typename V::value_type* Find(const V& v, const std::string& n) {
        for (auto& r : v)
            if (r.Number == n) return &r;
        return nullptr;
    }
    static const BuffData* GetBuffDataByName(const std::string& n) { return Find(SkillConfig.buff_config, n); }
    static const SpecialData* GetSpecialDataByName(const std::string& n) {
        return n == "none" ? nullptr : Find(SkillConfig.special_config, n);
    }
    static const SpecialData* GetRingData(const std::string& n) {
        return n == "none" ? nullptr : Find(SkillConfig.ring_config, n);
    }
    static const CostData* GetCostDataByName(const std::string& n) { return Find(SkillConfig.cost_config, n); }
    static const QualityData* GetQualityDataByName(const std::string& n) { return Find(SkillConfig.quality_config, n); }
    static const SkillData* GetSkillDataByName(const std::string& n) { return Find(SkillConfig.skill_config, n); }
    static const AnimatorEventData* GetAnimatorEventDataByName(const std::string& n) {
        return Find(SkillConfig.event_animator, n);
    }
    static const ParticalData* GetParticalData(const std::string& n) { return Find(SkillConfig.partical_config, n); }
};
