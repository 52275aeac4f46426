#pragma once
// The configuration store: reads the 55 shipped tables once at start-up and
// answers lookups by key.  Lookups answer a pointer to the stored row or
// nullptr; the rows live for the whole process.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigStores.h"
#include "core/config/ConfigTables.h"

class JsonDataMgr {
public:
    // One shipped table (see ConfigTables.h).
    using TableFile = ConfigTable;
    // The 55 files in reading order.
    static const std::vector<TableFile>& TableFiles() { return ConfigTables(); }

    // Why the last Init failed: the file, the JSON path of the offending value
    // ("" for the whole file) and what is wrong.
    struct LoadError {
        std::string file;
        std::string path;
        std::string message;
        // "cannot load table FILE: at PATH: MESSAGE"
        std::string ToString() const;
    };

    static JsonDataMgr* instance;
    static ::RoleConfig RoleConfig;
    static EquipConfigAll EquipConfig;
    static ::SkillConfig SkillConfig;
    static ::SceneConfig SceneConfig;

    static JsonDataMgr* GetMe() { return instance; }

    // Sets instance, empties the stores and reads the tables one after another
    // from the streaming-assets folder (or the given folder).  A file that
    // cannot be read or parsed stops the reading there: the error (file name
    // and the parser's message) is logged and false comes back.
    bool Init();
    bool Init(const std::string& streamingAssetsDir);
    // Empties the four stores (Init starts with it; tests use it to leave no rows behind).
    static void Clear();
    // Says that rows of the loaded tables were changed in place (tests do;
    // the game never does), so the lookups' indexes are made again.  Init and
    // Clear say it themselves.
    static void TablesChanged();
    static uint64_t TablesRevision() { return revision_.load(std::memory_order_relaxed); }
    // The error of the last failed Init as text ("" after a success), and as its parts.
    const std::string& LastError() const { return lastError_; }
    const std::optional<LoadError>& LastLoadError() const { return loadError_; }

    // The text of a file under the streaming-assets folder ("folder/file.json").
    // Nothing when it cannot be used; reason (when given) says why.
    std::optional<std::string> LoadJson(const std::string& relativePath, std::string* reason = nullptr) const;

    // Lookups.  An empty text key finds nothing (a row without its key field
    // is never found).
    static const RoleData* GetRoleDataByName(std::string_view name);        // "none" -> nothing
    static const LvData* GetLvDataByLevel(int level);
    static const AiData* GetAiDataByName(std::string_view name);
    static const EquipData* GetEquipDataByName(std::string_view name);
    static const SkillData* GetAttSkillDataByName(std::string_view name);
    static const QualityRandomData* GetQualityRandomDataByName(std::string_view name);
    static const SkillRandomData* GetSkillRandomDataByName(std::string_view name);
    static const WeaponRareData* GetWeaponRareDataByName(int rare);
    static const SkillData* GetSkillDataByName(std::string_view name);      // merged skill list
    static const SkillData* GetSkillDataByName(const char* name);           // nullptr -> nothing
    static const BuffData* GetBuffDataByName(std::string_view name);
    static const CardData* GetCardDataByName(std::string_view name);        // matches Skill
    static const CardData* GetCardDataBySkillName(std::string_view name);   // matches Skill
    static const CostData* GetCostDataByName(std::string_view name);
    static const DamageData* GetDamageDataByName(std::string_view name);
    static const EffectData* GetEffectDataByName(std::string_view name);    // "none" -> nothing
    static const QualityData* GetQualityDataByName(std::string_view name);
    static const AnimatorData* GetAnimatorDataByName(std::string_view name);
    static const AnimatorEventData* GetAnimatorEventDataByName(std::string_view name);
    static const CardTagData* GetCardTagDataByName(int tag);
    static const SpecialData* GetSpecialDataByName(std::string_view name);  // "none" -> nothing
    static const SpecialData* GetRingData(std::string_view name);           // "none" -> nothing
    static const CardPic* GetCardPicData(int rare);
    static const ParticalData* GetParticalData(std::string_view name);
    static const ParticalData* GetLineData(std::string_view name);
    static const SkillRandomData2* GetSkillRandomData1();                    // the row "Number"
    static const SkillRandomData2* GetSkillRandomData2();                    // the row "Number"
    static const SceneData* GetSceneConfigByName(std::string_view name);
    static const EnemyListData* GetEnemyListDataConfigByName(std::string_view name);
    static const EventListData* GetEventListDataConfigByName(std::string_view name);
    static const EventConfigData* GetEventDataConfigByName(std::string_view name);
    static const MonsterGroupData* GetMonsterGroupConfigByName(std::string_view name);
    static const CardRollData* GetCardRollDataConfigByName(std::string_view name);
    static const WeaponRollData* GetWeaponRollDataConfigByName(std::string_view name);
    static const ShopData* GetShopConfigByName(std::string_view name);
    static const FishRollData* GetFishRollDataByName(std::string_view name);
    static const TrainData* GetTrainDataByName(std::string_view name);
    static const RestData* GetRestDataByName(std::string_view name);
    static const PrayData* GetPrayDataByName(std::string_view name);
    static const PostData* GetPostDataByName(std::string_view name);
    static const GraveData* GetGraveDataByName(std::string_view name);
    static const GiftData* GetGiftDataByName(std::string_view name);
    static const GiftLevelData* GetGiftLevelDataByName(int level);
    static const RewardMedicData* GetRewardMedicConfigByNumber(std::string_view number);
    static const MedicData* GetMedicConfigByNumber(std::string_view number);
    static const RewardGoldData* GetRewardGoldDataByNumber(std::string_view number);
    static const NextData* GetNextDataByNumber(std::string_view number);
    static const WinData* GetWinDataByNumber(std::string_view number);
    static const AchieveConfigData* GetAchieveDataByNumber(std::string_view number);
    // The clip name of a music key, or nothing.
    static const std::string* GetMusicDataByNumber(std::string_view number);

private:
    static inline std::atomic<uint64_t> revision_{0};  // see TablesChanged
    bool Fail(LoadError error);
    std::string dir_;
    std::string lastError_;
    std::optional<LoadError> loadError_;
};
