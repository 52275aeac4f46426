/*
 * Fills four static configuration stores from the table files and answers lookups with pointers
 * into the stored rows. Init empties the stores, lets each entry of ConfigTables() read its own
 * text in order, and then joins three skill lists into one; the first failure ends the loading.
 * Row lookups go through FindFirst for numeric keys, FindText for a plain scan by text key, or a
 * KeyIndex held per thread and per lookup function. A shared revision counter, raised by Clear and
 * by a completed Init, tells those indexes to rebuild. Pointers handed out earlier must not be
 * used after either call.
 */
#include "core/config/JsonDataMgr.h"

#include <functional>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/Log.h"

// Stays null until Init runs. It does not own the object, so the JsonDataMgr that ran Init must
// outlive every use through GetMe().
JsonDataMgr* JsonDataMgr::instance = nullptr;
::RoleConfig JsonDataMgr::RoleConfig;
EquipConfigAll JsonDataMgr::EquipConfig;
::SkillConfig JsonDataMgr::SkillConfig;
::SceneConfig JsonDataMgr::SceneConfig;

namespace {

// The first row whose key equals the key.
template <class T, class K, class Q>
const T* FindFirst(const std::vector<T>& rows, K T::*field, const Q& key) {
    // Scans in row order, so the earliest of several rows with an equal key wins.
    for (const T& row : rows)
        if (row.*field == key) return &row;
    return nullptr;
}

// The first row whose text key equals the key.  Row keys share their front
// ("e_z_6_1", "e_z_6_2") and often their length, so the last character is
// looked at before the whole key.
template <class T>
const T* FindText(const std::vector<T>& rows, std::string T::*field, std::string_view key) {
    // Must come before back(), which is undefined on an empty view. It also keeps rows without a
    // key from being matched.
    if (key.empty()) return nullptr;
    const char last = key.back();
    for (const T& row : rows) {
        const std::string& k = row.*field;
        // The size test comes first, so k is known to be non-empty when k.back() is read. Looking
        // for "e_z_6_2", the row "e_z_6_1" passes on length 7 and drops out at '1' against '2',
        // without a comparison of the shared front.
        if (k.size() == key.size() && k.back() == last && std::string_view(k) == key) return &row;
    }
    return nullptr;
}

// The first row of each key of one table, for the tables read while a fight
// is built and played.  Made on first use and again whenever the table has
// moved, changed its length or the tables were loaded or announced as changed
// (`JsonDataMgr::TablesChanged`).  A row may be changed in place: a key the
// index lacks, and an indexed row whose key no longer matches, are looked for
// row by row; only a change that gives an earlier row the key of a later one
// needs the announcement (the loaded tables are not changed at all).  One
// index a thread, so lookups from two threads share nothing.
template <class T>
class KeyIndex {
public:
    // One index object must be used with one field only: the staleness check covers the table's
    // address, length and revision, but not which field the index was built from.
    const T* Find(const std::vector<T>& rows, std::string T::*field, std::string_view key) {
        // Make also enters rows with an empty key, so without this test an empty key could find
        // one of them.
        if (key.empty()) return nullptr;
        const uint64_t revision = JsonDataMgr::TablesRevision();
        // Address and length show a reallocated or resized table. The revision is needed for a
        // reload that lands at the same address with the same number of rows.
        if (rows.data() != data_ || rows.size() != size_ || revision != revision_) Make(rows, field, revision);
        // The key is compared again in the row itself, so a row renamed in place is not answered
        // under its old key.
        if (auto it = first_.find(key); it != first_.end() && it->second < rows.size() && rows[it->second].*field == key)
            return &rows[it->second];
        // A key that exists nowhere costs a full scan on each call, and a hit found here is not
        // added to the index.
        return FindText(rows, field, key);
    }

private:
    void Make(const std::vector<T>& rows, std::string T::*field, uint64_t revision) {
        first_.clear();
        // try_emplace leaves an existing entry alone, so the first row of a duplicated key is
        // kept: keys a, b, a give a -> 0 and b -> 1, the same answer as a scan.
        for (size_t i = 0; i < rows.size(); ++i) first_.try_emplace(rows[i].*field, i);
        data_ = rows.data();
        size_ = rows.size();
        revision_ = revision;
    }
    // Together with std::equal_to<>, the transparent hash lets find() take a string_view without
    // building a std::string for each lookup.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Holds its own copies of the keys and row positions instead of pointers, so changing a row's
    // text cannot damage the map.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> first_;
    const T* data_ = nullptr;
    size_t size_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace

bool JsonDataMgr::Init() { return Init(engine::Files::StreamingAssetsDir()); }

bool JsonDataMgr::Init(const std::string& streamingAssetsDir) {
    // Set before any reading, so it points here even when Init fails.
    instance = this;
    dir_ = streamingAssetsDir;
    // LoadJson puts its own slash in between, so one trailing slash is dropped: "data/" becomes
    // "data".
    if (!dir_.empty() && dir_.back() == '/') dir_.pop_back();
    lastError_.clear();
    loadError_.reset();
    // Needed before a repeated Init, because tables that share a list append their rows and would
    // otherwise double them.
    Clear();
    for (const ConfigTable& table : ConfigTables()) {
        std::string reason;
        auto text = LoadJson(table.path, &reason);
        // Returning here leaves the tables read so far in the stores, while the merged skill list
        // stays empty.
        if (!text) return Fail({table.path, "", "cannot read the file (" + reason + ")"});
        if (auto e = table.read(*text, table)) return Fail({table.path, e->path, e->message});
    }
    auto& S = SkillConfig;
    S.skill_config.clear();
    // Reserves the exact total, so lists of 3, 2 and 4 rows get room for 9 and the inserts do not
    // reallocate.
    S.skill_config.reserve(S.skill1_config.size() + S.skill2_config.size() + S.weapon_skill.size());
    // The rows are copied, so a later change to a source list does not reach skill_config. The
    // order decides duplicates: a key in both skill1_config and weapon_skill resolves to the
    // skill1_config row.
    for (const auto* list : {&S.skill1_config, &S.skill2_config, &S.weapon_skill})
        S.skill_config.insert(S.skill_config.end(), list->begin(), list->end());
    // Comes after the merge, so an index made while the tables were still filling is rebuilt at
    // its next lookup.
    TablesChanged();
    return true;
}

void JsonDataMgr::Clear() {
    RoleConfig = {};
    EquipConfig = {};
    SkillConfig = {};
    SceneConfig = {};
    TablesChanged();
}

// Relaxed order makes only the counter itself atomic. It does not publish row changes to other
// threads, so tables must not be changed while another thread looks something up.
void JsonDataMgr::TablesChanged() { revision_.fetch_add(1, std::memory_order_relaxed); }

std::string JsonDataMgr::LoadError::ToString() const {
    std::string text = "cannot load table " + file + ": ";
    // With an empty path the middle part is left out, giving "cannot load table FILE: MESSAGE".
    if (!path.empty()) text += "at " + path + ": ";
    return text + message;
}

bool JsonDataMgr::Fail(LoadError error) {
    // Not logged here: the caller reports it, once (the start-up stops with it).
    lastError_ = error.ToString();
    // The text is built first because the move empties the error's parts.
    loadError_ = std::move(error);
    return false;
}

std::optional<std::string> JsonDataMgr::LoadJson(const std::string& relativePath, std::string* reason) const {
    std::string why;
    // The local string takes the reason when the caller passed none, so ReadText is given a valid
    // place to write in both cases.
    auto text = engine::Files::ReadText(dir_ + "/" + relativePath, engine::Files::kReadLimit, reason ? reason : &why);
    if (text) json::ReplaceBrokenUtf8(*text);
    return text;
}

const RoleData* JsonDataMgr::GetRoleDataByName(std::string_view name) {
    // "none" stands for no role; answering at once spares the full scan that a missing key costs.
    if (name == "none") return nullptr;
    thread_local KeyIndex<RoleData> index;
    return index.Find(RoleConfig.hero_config, &RoleData::Name, name);
}
// Only an exact level matches, so a level without a row gives nullptr and not the nearest one.
const LvData* JsonDataMgr::GetLvDataByLevel(int level) { return FindFirst(RoleConfig.lv_config, &LvData::level, level); }
const AiData* JsonDataMgr::GetAiDataByName(std::string_view name) {
    thread_local KeyIndex<AiData> index;
    return index.Find(RoleConfig.ai_config, &AiData::Number, name);
}
const EquipData* JsonDataMgr::GetEquipDataByName(std::string_view name) {
    thread_local KeyIndex<EquipData> index;
    return index.Find(EquipConfig.weapon_config, &EquipData::Number, name);
}
const SkillData* JsonDataMgr::GetAttSkillDataByName(std::string_view name) {
    thread_local KeyIndex<SkillData> index;
    // Searches the equipment store's att_skill list, not the merged list that GetSkillDataByName
    // uses.
    return index.Find(EquipConfig.att_skill, &SkillData::Number, name);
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
    thread_local KeyIndex<SkillData> index;
    return index.Find(SkillConfig.skill_config, &SkillData::Number, name);
}
const SkillData* JsonDataMgr::GetSkillDataByName(const char* name) {
    // A string_view must not be built from a null pointer, so null is answered before the
    // conversion.
    if (!name) return nullptr;
    return GetSkillDataByName(std::string_view(name));
}
const BuffData* JsonDataMgr::GetBuffDataByName(std::string_view name) {
    thread_local KeyIndex<BuffData> index;
    return index.Find(SkillConfig.buff_config, &BuffData::Number, name);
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
    thread_local KeyIndex<DamageData> index;
    return index.Find(SkillConfig.damage_config, &DamageData::Number, name);
}
const EffectData* JsonDataMgr::GetEffectDataByName(std::string_view name) {
    if (name == "none") return nullptr;
    thread_local KeyIndex<EffectData> index;
    return index.Find(SkillConfig.effect_config, &EffectData::Number, name);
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
    thread_local KeyIndex<SpecialData> index;
    return index.Find(SkillConfig.special_config, &SpecialData::Number, name);
}
const SpecialData* JsonDataMgr::GetRingData(std::string_view name) {
    if (name == "none") return nullptr;
    // Kept apart from the index in GetSpecialDataByName: one index shared by both tables would see
    // a different address and rebuild at each switch between them.
    thread_local KeyIndex<SpecialData> index;
    return index.Find(SkillConfig.ring_config, &SpecialData::Number, name);
}
const CardPic* JsonDataMgr::GetCardPicData(int rare) { return FindFirst(SkillConfig.card_pic, &CardPic::Rare, rare); }
const ParticalData* JsonDataMgr::GetParticalData(std::string_view name) {
    return FindText(SkillConfig.partical_config, &ParticalData::Number, name);
}
const ParticalData* JsonDataMgr::GetLineData(std::string_view name) {
    // Lines and particles share a record type but not a list, so a key is found only in its own
    // table.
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
    thread_local KeyIndex<MonsterGroupData> index;
    return index.Find(SceneConfig.monstergroup_config, &MonsterGroupData::Name, name);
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
    // The number passed in is matched against the Name field, as in GetWinDataByNumber.
    return FindText(SceneConfig.Next_config, &NextData::Name, number);
}
const WinData* JsonDataMgr::GetWinDataByNumber(std::string_view number) {
    return FindText(SceneConfig.win_config, &WinData::Name, number);
}
const AchieveConfigData* JsonDataMgr::GetAchieveDataByNumber(std::string_view number) {
    return FindText(SceneConfig.achieve_config, &AchieveConfigData::Number, number);
}
const std::string* JsonDataMgr::GetMusicDataByNumber(std::string_view number) {
    // This table is a single object holding a map, not a list of rows, so the map is asked
    // directly.
    return SceneConfig.music_config.music_config.Get(number);
}
