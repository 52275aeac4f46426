#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/config/SceneRecords.h"
#include "core/config/SkillRecords.h"
#include "core/state/EquipProperty.h"
#include "core/state/MedicProperty.h"

struct EquipData;

// Turns the roll tables into loot: weighted draws over rarity keys in file
// order, with the player combatant's luck bending the weights.  Every roll
// makes at most 101 draws and may give fewer items than asked.  Stateless:
// each call builds its maps from the current pools, unlocks, talents and bag.
class DropMgr {
public:
    DropMgr() = delete;

    // Cards by rarity (1 to 3); entries point into the pool or the card table.
    using CardMap = OrderedMap<int, std::vector<const CardData*>>;
    // Equipment rows by rarity (1 to 4).
    using WeaponMap = OrderedMap<int, std::vector<const EquipData*>>;

    // Distinct skill cards of the roll.  needLock: unlocked cards only, with
    // the talent's excluded tags and the roll's tags applied.
    static std::vector<SkillData> GetCardList(const std::string& str, int cardNum, bool needLock);
    static std::vector<SkillData> GetFightDropCardList(const std::string& str, int num);
    static std::vector<EquipProperty> GetWeaponList(const std::string& str, int equipNum, int level);
    static std::vector<EquipProperty> GetFightDropEquipList(const std::string& weaponRoll, int num, int level);
    static std::vector<MedicProperty> GetMedicList(const std::string& str, int equipNum);
    // Three card-unlock choices of the roll "cr16".
    static std::vector<SkillData> GetUnlockCardList();
    // Distinct cards that are not unlocked yet; no luck.
    static std::vector<SkillData> GetUnlockCardList(const std::string& str, int cardNum);
    // A key of the weight map read as a whole number; 1 when none is hit.
    static int GetRandomNumByMap(const OrderedMap<std::string, float>& floats);
    // A key of the weight map; "1" when none is hit.
    static std::string GetRandomStrByMap(const OrderedMap<std::string, float>& floats);
    // The bonus card an enemy may carry from difficulty 4 on (one chance in
    // five, roll "cr4"): nothing when none is due, "" when one was due and the
    // roll gave nothing, else the card's skill number.
    static std::optional<std::string> GetEnemyBonusCard(int difficulty);

    static CardMap GetCardMap(bool needLock, const CardRollData& cardRollData);
    static const CardData* GetCard(const CardMap& cardMap, int rare);
    // A uniform card of the rarity, taken out of the map.
    static const CardData* GetCardNoRepeat(CardMap& cardMap, int rare);
    static CardMap GetUnlockCardMap();
    static WeaponMap GetWeaponMap();
    static std::optional<EquipProperty> GetEquip(const WeaponMap& equipMap, int rare, int type, int level);
    // Excluded by the gift8 talent.
    static bool IsSameCardTag(const CardData& d);
    // Shares a tag with the roll.
    static bool IsSameCardTag2(const CardData& d, const CardRollData& cardRollData);
    static float GetLuck(float luck);
};
