#include "core/config/JsonDataMgr.h"

#include <functional>

#include "engine/Files.h"
#include "engine/Log.h"

JsonDataMgr* JsonDataMgr::instance = nullptr;
::RoleConfig JsonDataMgr::RoleConfig;
EquipConfigAll JsonDataMgr::EquipConfig;
::SkillConfig JsonDataMgr::SkillConfig;
::SceneConfig JsonDataMgr::SceneConfig;

namespace {

// One step of Init: the file, its root key and where its rows go.
struct Step {
    JsonDataMgr::TableFile file;
    // Reads the text into the stores; an error comes back.
    std::function<std::optional<json::Error>(std::string_view text, const std::string& name)> read;
};

template <class T>
auto IntoList(std::vector<T>& list, const char* root) {
    return [&list, root](std::string_view text, const std::string& name) {
        return json::ReadMember(text, root, list, name);
    };
}

// Rows appended to a merged list (the animation tables).
template <class T>
auto AppendTo(std::vector<T>& list, const char* root) {
    return [&list, root](std::string_view text, const std::string& name) -> std::optional<json::Error> {
        std::vector<T> rows;
        if (auto e = json::ReadMember(text, root, rows, name)) return e;
        list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        return std::nullopt;
    };
}

template <class T>
auto WholeObject(T& target) {
    return [&target](std::string_view text, const std::string& name) { return json::Read(text, target, name); };
}

const std::vector<Step>& Steps() {
    auto& R = JsonDataMgr::RoleConfig;
    auto& E = JsonDataMgr::EquipConfig;
    auto& S = JsonDataMgr::SkillConfig;
    auto& C = JsonDataMgr::SceneConfig;
    static const std::vector<Step> steps = {
        {{"role_config/hero_config.json", "hero_config"}, IntoList(R.hero_config, "hero_config")},
        {{"role_config/lv_config.json", "lv_config"}, IntoList(R.lv_config, "lv_config")},
        {{"quality_config/quality_config.json", ""}, WholeObject(R.quality_config)},
        {{"ai_config/ai_config.json", "ai_config"}, IntoList(R.ai_config, "ai_config")},
        {{"weapon_config/weapon_config.json", "weapon_config"}, IntoList(E.weapon_config, "weapon_config")},
        {{"weapon_config/att_skill.json", "att_skill"}, IntoList(E.att_skill, "att_skill")},
        {{"weapon_config/quality_random.json", "quality_random"}, IntoList(E.quality_random, "quality_random")},
        {{"weapon_config/skill_random.json", "skill_random"}, IntoList(E.skill_random, "skill_random")},
        {{"weapon_config/weapon_rare.json", "weapon_rare"}, IntoList(E.weapon_rare, "weapon_rare")},
        {{"skill_config/buff_config.json", "buff_config"}, IntoList(S.buff_config, "buff_config")},
        {{"card_config/card_config.json", "card_config"}, IntoList(S.card_config, "card_config")},
        {{"skill_config/cost_config.json", "cost_config"}, IntoList(S.cost_config, "cost_config")},
        {{"skill_config/damage_config.json", "damage_config"}, IntoList(S.damage_config, "damage_config")},
        {{"skill_config/effect_config.json", "effect_config"}, IntoList(S.effect_config, "effect_config")},
        {{"skill_config/quality_config.json", "quality_config"}, IntoList(S.quality_config, "quality_config")},
        {{"skill_config/pos_config.json", "card_config"}, IntoList(S.pos_config, "card_config")},
        {{"skill_config/skill1_config.json", "skill1_config"}, IntoList(S.skill1_config, "skill1_config")},
        {{"skill_config/skill2_config.json", "skill2_config"}, IntoList(S.skill2_config, "skill2_config")},
        {{"animator/role_animator.json", "role_animator"}, AppendTo(S.animator_config, "role_animator")},
        {{"animator/texiao_config.json", "texiao_config"}, IntoList(S.texiao_config, "texiao_config")},
        {{"weapon_config/weapon_skill.json", "weapon_skill"}, IntoList(S.weapon_skill, "weapon_skill")},
        {{"card_config/card_tag.json", "card_tag"}, IntoList(S.card_tag, "card_tag")},
        {{"skill_config/special_config.json", "special_config"}, IntoList(S.special_config, "special_config")},
        {{"animator/bullet_animator.json", "bullet_animator"}, AppendTo(S.animator_config, "bullet_animator")},
        {{"animator/event_animator.json", "event_animator"}, AppendTo(S.event_animator, "event_animator")},
        {{"animator/texiao_animator.json", "texiao_animator"}, AppendTo(S.event_animator, "texiao_animator")},
        {{"card_config/card_pic.json", "card_config"}, IntoList(S.card_pic, "card_config")},
        {{"animator/partical_config.json", "partical_config"}, IntoList(S.partical_config, "partical_config")},
        {{"animator/line_config.json", "line_animator"}, IntoList(S.line_config, "line_animator")},
        {{"skill_config/skill1_random.json", "skill1_random"}, IntoList(S.skill1_random, "skill1_random")},
        {{"skill_config/skill2_random.json", "skill2_random"}, IntoList(S.skill2_random, "skill2_random")},
        {{"skill_config/ring_config.json", "ring_config"}, IntoList(S.ring_config, "ring_config")},
        {{"scene_config/scene_config.json", "scene_config"}, IntoList(C.scene_config, "scene_config")},
        {{"scene_config/enemylist_config.json", "enemylist_config"}, IntoList(C.enemylist_config, "enemylist_config")},
        {{"role_config/monstergroup_config.json", "enemylist_config"}, IntoList(C.monstergroup_config, "enemylist_config")},
        {{"card_config/card_roll.json", "card_roll"}, IntoList(C.card_roll, "card_roll")},
        {{"weapon_config/weapon_roll.json", "weapon_roll"}, IntoList(C.weapon_roll, "weapon_roll")},
        {{"scene_config/eventlist_config.json", "eventlist_config"}, IntoList(C.eventlist_config, "eventlist_config")},
        {{"scene_config/event_config.json", "rest_config"}, IntoList(C.event_config, "rest_config")},
        {{"scene_config/shop_config.json", "shop_config"}, IntoList(C.shop_config, "shop_config")},
        {{"scene_config/fish_roll.json", "fish_roll"}, IntoList(C.fish_roll, "fish_roll")},
        {{"scene_config/Train_config.json", "Train_config"}, IntoList(C.Train_config, "Train_config")},
        {{"scene_config/rest_config.json", "rest_config"}, IntoList(C.rest_config, "rest_config")},
        {{"scene_config/Pray_config.json", "Pray_config"}, IntoList(C.Pray_config, "Pray_config")},
        {{"scene_config/Post_config.json", "Train_config"}, IntoList(C.post_config, "Train_config")},
        {{"scene_config/Grave_config.json", "Grave_config"}, IntoList(C.Grave_config, "Grave_config")},
        {{"gift_config/gift_config.json", "gift_config"}, IntoList(C.gift_config, "gift_config")},
        {{"gift_config/gift_level.json", "gift_level"}, IntoList(C.gift_level, "gift_level")},
        {{"scene_config/reward_medic.json", "reward_medic"}, IntoList(C.reward_medic, "reward_medic")},
        {{"scene_config/medic_config.json", "medic_config"}, IntoList(C.medic_config, "medic_config")},
        {{"scene_config/reward_gold.json", "reward_gold"}, IntoList(C.reward_gold, "reward_gold")},
        {{"scene_config/Next_config.json", "Next_config"}, IntoList(C.Next_config, "Next_config")},
        {{"scene_config/Win_config.json", "Win_config"}, IntoList(C.win_config, "Win_config")},
        {{"music_config/music_config.json", ""}, WholeObject(C.music_config)},
        {{"achieve_config/achieve_config.json", "achieve_config"}, IntoList(C.achieve_config, "achieve_config")},
    };
    return steps;
}

// The first row whose key equals the key.
template <class T, class K, class Q>
const T* FindFirst(const std::vector<T>& rows, K T::*field, const Q& key) {
    for (const T& row : rows)
        if (row.*field == key) return &row;
    return nullptr;
}

template <class T>
const T* FindText(const std::vector<T>& rows, std::string T::*field, std::string_view key) {
    if (key.empty()) return nullptr;
    return FindFirst(rows, field, key);
}

}  // namespace

const std::vector<JsonDataMgr::TableFile>& JsonDataMgr::TableFiles() {
    static const std::vector<TableFile> files = [] {
        std::vector<TableFile> f;
        for (const auto& s : Steps()) f.push_back(s.file);
        return f;
    }();
    return files;
}

bool JsonDataMgr::Init() { return Init(engine::Files::StreamingAssetsDir()); }

bool JsonDataMgr::Init(const std::string& streamingAssetsDir) {
    instance = this;
    dir_ = streamingAssetsDir;
    if (!dir_.empty() && dir_.back() == '/') dir_.pop_back();
    lastError_.clear();
    Clear();
    for (const Step& step : Steps()) {
        auto text = LoadJson(step.file.path);
        if (!text) return Fail(step.file.path, "cannot read the file");
        if (auto e = step.read(*text, step.file.path)) {
            std::string message = e->message;
            if (!e->path.empty()) message = "at " + e->path + ": " + message;
            return Fail(step.file.path, message);
        }
    }
    auto& S = SkillConfig;
    S.skill_config.clear();
    S.skill_config.reserve(S.skill1_config.size() + S.skill2_config.size() + S.weapon_skill.size());
    for (const auto* list : {&S.skill1_config, &S.skill2_config, &S.weapon_skill})
        S.skill_config.insert(S.skill_config.end(), list->begin(), list->end());
    return true;
}

void JsonDataMgr::Clear() {
    RoleConfig = {};
    EquipConfig = {};
    SkillConfig = {};
    SceneConfig = {};
}

bool JsonDataMgr::Fail(const std::string& file, const std::string& message) {
    lastError_ = "cannot load table " + file + ": " + message;
    engine::Log::Error(lastError_);
    return false;
}

std::optional<std::string> JsonDataMgr::LoadJson(const std::string& relativePath) const {
    auto text = engine::Files::ReadText(dir_ + "/" + relativePath);
    if (text) json::ReplaceBrokenUtf8(*text);
    return text;
}

const RoleData* JsonDataMgr::GetRoleDataByName(std::string_view name) {
    if (name == "none") return nullptr;
    return FindText(RoleConfig.hero_config, &RoleData::Name, name);
}
const LvData* JsonDataMgr::GetLvDataByLevel(int level) { return FindFirst(RoleConfig.lv_config, &LvData::level, level); }
const AiData* JsonDataMgr::GetAiDataByName(std::string_view name) {
    return FindText(RoleConfig.ai_config, &AiData::Number, name);
}
const EquipData* JsonDataMgr::GetEquipDataByName(std::string_view name) {
    return FindText(EquipConfig.weapon_config, &EquipData::Number, name);
}
const SkillData* JsonDataMgr::GetAttSkillDataByName(std::string_view name) {
    return FindText(EquipConfig.att_skill, &SkillData::Number, name);
}
const QualityRandomData* JsonDataMgr::GetQualityRandomDataByName(std::string_view name) {
    return FindText(EquipConfig.quality_random, &QualityRandomData::Number, name);
}
const SkillRandomData* JsonDataMgr::GetSkillRandomDataByName(std::string_view name) {
    return FindText(EquipConfig.skill_random, &SkillRandomData::Number, name);
}
const WeaponRareData* JsonDataMgr::GetWeaponRareDataByName(int rare) {
    return FindFirst(EquipConfig.weapon_rare, &WeaponRareData::Rare, rare);
}
const SkillData* JsonDataMgr::GetSkillDataByName(std::string_view name) {
    return FindText(SkillConfig.skill_config, &SkillData::Number, name);
}
const SkillData* JsonDataMgr::GetSkillDataByName(const char* name) {
    if (!name) return nullptr;
    return GetSkillDataByName(std::string_view(name));
}
const BuffData* JsonDataMgr::GetBuffDataByName(std::string_view name) {
    return FindText(SkillConfig.buff_config, &BuffData::Number, name);
}
const CardData* JsonDataMgr::GetCardDataByName(std::string_view name) {
    return FindText(SkillConfig.card_config, &CardData::Skill, name);
}
const CardData* JsonDataMgr::GetCardDataBySkillName(std::string_view name) {
    return FindText(SkillConfig.card_config, &CardData::Skill, name);
}
const CostData* JsonDataMgr::GetCostDataByName(std::string_view name) {
    return FindText(SkillConfig.cost_config, &CostData::Number, name);
}
const DamageData* JsonDataMgr::GetDamageDataByName(std::string_view name) {
    return FindText(SkillConfig.damage_config, &DamageData::Number, name);
}
const EffectData* JsonDataMgr::GetEffectDataByName(std::string_view name) {
    if (name == "none") return nullptr;
    return FindText(SkillConfig.effect_config, &EffectData::Number, name);
}
const QualityData* JsonDataMgr::GetQualityDataByName(std::string_view name) {
    return FindText(SkillConfig.quality_config, &QualityData::Number, name);
}
const AnimatorData* JsonDataMgr::GetAnimatorDataByName(std::string_view name) {
    return FindText(SkillConfig.animator_config, &AnimatorData::Number, name);
}
const AnimatorEventData* JsonDataMgr::GetAnimatorEventDataByName(std::string_view name) {
    return FindText(SkillConfig.event_animator, &AnimatorEventData::Number, name);
}
const CardTagData* JsonDataMgr::GetCardTagDataByName(int tag) {
    return FindFirst(SkillConfig.card_tag, &CardTagData::Tag, tag);
}
const SpecialData* JsonDataMgr::GetSpecialDataByName(std::string_view name) {
    if (name == "none") return nullptr;
    return FindText(SkillConfig.special_config, &SpecialData::Number, name);
}
const SpecialData* JsonDataMgr::GetRingData(std::string_view name) {
    if (name == "none") return nullptr;
    return FindText(SkillConfig.ring_config, &SpecialData::Number, name);
}
const CardPic* JsonDataMgr::GetCardPicData(int rare) { return FindFirst(SkillConfig.card_pic, &CardPic::Rare, rare); }
const ParticalData* JsonDataMgr::GetParticalData(std::string_view name) {
    return FindText(SkillConfig.partical_config, &ParticalData::Number, name);
}
const ParticalData* JsonDataMgr::GetLineData(std::string_view name) {
    return FindText(SkillConfig.line_config, &ParticalData::Number, name);
}
const SkillRandomData2* JsonDataMgr::GetSkillRandomData1() {
    return FindText(SkillConfig.skill1_random, &SkillRandomData2::Number, "Number");
}
const SkillRandomData2* JsonDataMgr::GetSkillRandomData2() {
    return FindText(SkillConfig.skill2_random, &SkillRandomData2::Number, "Number");
}
const SceneData* JsonDataMgr::GetSceneConfigByName(std::string_view name) {
    return FindText(SceneConfig.scene_config, &SceneData::Name, name);
}
const EnemyListData* JsonDataMgr::GetEnemyListDataConfigByName(std::string_view name) {
    return FindText(SceneConfig.enemylist_config, &EnemyListData::Name, name);
}
const EventListData* JsonDataMgr::GetEventListDataConfigByName(std::string_view name) {
    return FindText(SceneConfig.eventlist_config, &EventListData::Name, name);
}
const EventConfigData* JsonDataMgr::GetEventDataConfigByName(std::string_view name) {
    return FindText(SceneConfig.event_config, &EventConfigData::Name, name);
}
const MonsterGroupData* JsonDataMgr::GetMonsterGroupConfigByName(std::string_view name) {
    return FindText(SceneConfig.monstergroup_config, &MonsterGroupData::Name, name);
}
const CardRollData* JsonDataMgr::GetCardRollDataConfigByName(std::string_view name) {
    return FindText(SceneConfig.card_roll, &CardRollData::Number, name);
}
const WeaponRollData* JsonDataMgr::GetWeaponRollDataConfigByName(std::string_view name) {
    return FindText(SceneConfig.weapon_roll, &WeaponRollData::Number, name);
}
const ShopData* JsonDataMgr::GetShopConfigByName(std::string_view name) {
    return FindText(SceneConfig.shop_config, &ShopData::Name, name);
}
const FishRollData* JsonDataMgr::GetFishRollDataByName(std::string_view name) {
    return FindText(SceneConfig.fish_roll, &FishRollData::Number, name);
}
const TrainData* JsonDataMgr::GetTrainDataByName(std::string_view name) {
    return FindText(SceneConfig.Train_config, &TrainData::Name, name);
}
const RestData* JsonDataMgr::GetRestDataByName(std::string_view name) {
    return FindText(SceneConfig.rest_config, &RestData::Name, name);
}
const PrayData* JsonDataMgr::GetPrayDataByName(std::string_view name) {
    return FindText(SceneConfig.Pray_config, &PrayData::Name, name);
}
const PostData* JsonDataMgr::GetPostDataByName(std::string_view name) {
    return FindText(SceneConfig.post_config, &PostData::Name, name);
}
const GraveData* JsonDataMgr::GetGraveDataByName(std::string_view name) {
    return FindText(SceneConfig.Grave_config, &GraveData::Name, name);
}
const GiftData* JsonDataMgr::GetGiftDataByName(std::string_view name) {
    return FindText(SceneConfig.gift_config, &GiftData::Number, name);
}
const GiftLevelData* JsonDataMgr::GetGiftLevelDataByName(int level) {
    return FindFirst(SceneConfig.gift_level, &GiftLevelData::level, level);
}
const RewardMedicData* JsonDataMgr::GetRewardMedicConfigByNumber(std::string_view number) {
    return FindText(SceneConfig.reward_medic, &RewardMedicData::Number, number);
}
const MedicData* JsonDataMgr::GetMedicConfigByNumber(std::string_view number) {
    return FindText(SceneConfig.medic_config, &MedicData::Number, number);
}
const RewardGoldData* JsonDataMgr::GetRewardGoldDataByNumber(std::string_view number) {
    return FindText(SceneConfig.reward_gold, &RewardGoldData::Number, number);
}
const NextData* JsonDataMgr::GetNextDataByNumber(std::string_view number) {
    return FindText(SceneConfig.Next_config, &NextData::Name, number);
}
const WinData* JsonDataMgr::GetWinDataByNumber(std::string_view number) {
    return FindText(SceneConfig.win_config, &WinData::Name, number);
}
const AchieveConfigData* JsonDataMgr::GetAchieveDataByNumber(std::string_view number) {
    return FindText(SceneConfig.achieve_config, &AchieveConfigData::Number, number);
}
const std::string* JsonDataMgr::GetMusicDataByNumber(std::string_view number) {
    return SceneConfig.music_config.music_config.Get(number);
}
