/*
 * Rolls cards, equipment and potions from weighted configuration rows. A list roll adds up the
 * weights of its row, draws a number below that total and walks the keys until the running sum
 * passes it; the key reached names a rarity, or a potion entry, from which the item is taken.
 * Outside the unlock roll, the weights are first bent by the player's luck. Card and equipment
 * maps hold plain pointers into the round's pool or the configuration, so neither may change while
 * a map is in use. Draws are capped, so a list can come back shorter than asked.
 */
#include "core/state/DropMgr.h"

#include <algorithm>
#include <charconv>

#include "core/config/JsonDataMgr.h"
#include "core/state/EquipMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Draws of one roll.
constexpr int kMaxDraws = 101;
constexpr double kEnemyBonusChance = 0.2;

// Selects the row of Factor to use. The last two serve the plain map picks: keyText for
// GetRandomStrByMap, keyNumber for GetRandomNumByMap.
enum class Luck { cards, equipment, potions, keyText, keyNumber };

// The luck factor of a rarity key for a kind of roll.
float Factor(Luck kind, const std::string& key, float l) {
    // Luck moves weight from low keys to high ones, and a key not named for its kind keeps factor
    // 1. With luck 20, card key "1" gets 0.8, "2" stays at 1 and "3" gets 1.2.
    switch (kind) {
    case Luck::cards:
        if (key == "1") return 1 - 0.01f * l;
        if (key == "3") return 1 + 0.01f * l;
        return 1;
    case Luck::equipment:
        if (key == "1") return 1 - 0.01f * l;
        if (key == "2") return 1 - 0.005f * l;
        if (key == "3") return 1 + 0.005f * l;
        if (key == "4") return 1 + 0.01f * l;
        return 1;
    case Luck::potions:
        if (key == "1" || key == "2" || key == "4" || key == "5" || key == "6") return 1 - 0.01f * l;
        if (key == "3" || key == "7") return 1 + 0.01f * l;
        return 1;
    case Luck::keyText:
        if (key == "1") return 1 - 0.01f * l;
        if (key == "4" || key == "5") return 1 + 0.005f * l;
        return 1;
    case Luck::keyNumber:
        return 1 + 0.01f * l;
    }
    return 1;
}

// The weights of a map bent by the player's luck (factor 1 without a player).
template <class Map>
std::vector<float> Weights(const Map& map, Luck kind) {
    IRunPlayer* player = RunViews::Player();
    const float l = player ? player->GetLucky() : 0.0f;
    std::vector<float> w;
    // The weights come out in the map's own order. Callers step through the same map with a
    // counter beside it, so skipping an entry here would shift the later weights onto the wrong
    // keys.
    for (const auto& [key, weight] : map) {
        // The factor is clamped at 0 before it is multiplied: luck 110 gives card key "1" a factor
        // of -0.1, which becomes 0, so the running sum does not fall at that key.
        w.push_back(player ? DropMgr::GetLuck(Factor(kind, key, l)) * static_cast<float>(weight)
                           : static_cast<float>(weight));
    }
    return w;
}

float Sum(const std::vector<float>& w) {
    float total = 0;
    for (float v : w) total += v;
    return total;
}

int KeyNumber(const std::string& key) {
    // Stays 0 when the text does not start with a number. The rarity maps begin at 1, so such a
    // key finds no list.
    int n = 0;
    std::from_chars(key.data(), key.data() + key.size(), n);
    return n;
}

const std::vector<CardData>& CardPool() {
    const auto& g = FileMgr::GameData;
    // The round's own card list wins when it has entries; without a run, or with an empty list,
    // the full configuration is used. The result is a reference, and GetCardMap keeps pointers
    // into it.
    if (g && g->CurGameRoundData && !g->CurGameRoundData->card_config.empty()) return g->CurGameRoundData->card_config;
    return JsonDataMgr::SkillConfig.card_config;
}

const std::vector<EquipData>& EquipPool() {
    const auto& g = FileMgr::GameData;
    if (g && g->CurGameRoundData && !g->CurGameRoundData->weapon_config.empty())
        return g->CurGameRoundData->weapon_config;
    return JsonDataMgr::EquipConfig.weapon_config;
}

bool IsUnlocked(const CardData& card) {
    const auto& g = FileMgr::GameData;
    // Without a profile, or without a mark for the card, the card counts as locked.
    if (!g || !g->PlayerData) return false;
    const int* mark = g->PlayerData->Cards.Get(card.Number);
    return mark && *mark == 1;
}

bool ContainsSkill(const std::vector<SkillData>& list, const std::string& number) {
    return std::any_of(list.begin(), list.end(), [&](const SkillData& s) { return s.Number == number; });
}

}  // namespace

float DropMgr::GetLuck(float luck) { return std::max(0.0f, luck); }

// ---- Cards -------------------------------------------------------------

bool DropMgr::IsSameCardTag(const CardData& d) {
    const auto& g = FileMgr::GameData;
    if (!g || !g->GameGiftData) return false;
    const int* level = g->GameGiftData->gifts.Get("gift8");
    const int n = level ? *level : 0;
    if (n <= 0) return false;
    const std::vector<int>& excluded = g->GameGiftData->nocardtype;
    // The gift's level says how many entries from the front of nocardtype apply, capped at the
    // list's length. At level 2 with {3, 5, 7}, tags 3 and 5 exclude a card and 7 does not.
    const std::size_t count = std::min(static_cast<std::size_t>(n), excluded.size());
    for (const auto& [tag, value] : d.Tag) {
        if (value != 1) continue;
        const int number = KeyNumber(tag);
        if (std::find(excluded.begin(), excluded.begin() + count, number) != excluded.begin() + count) return true;
    }
    return false;
}

bool DropMgr::IsSameCardTag2(const CardData& d, const CardRollData& cardRollData) {
    // One tag set to 1 on both sides is enough. A roll row with no tag set to 1 matches no card,
    // so a roll with needLock then finds nothing.
    for (const auto& [tag, value] : cardRollData.Tag) {
        if (value != 1) continue;
        const int* own = d.Tag.Get(tag);
        if (own && *own == 1) return true;
    }
    return false;
}

DropMgr::CardMap DropMgr::GetCardMap(bool needLock, const CardRollData& cardRollData) {
    CardMap map;
    const std::vector<CardData>& pool = CardPool();
    for (int rare = 1; rare <= 3; ++rare) {
        std::vector<const CardData*>& list = map[rare];
        for (const CardData& card : pool) {
            if (card.Rare != rare) continue;
            // With needLock a card must be unlocked, carry no excluded tag and share a tag with
            // the roll row; without it, rarity alone decides.
            if (needLock && (!IsUnlocked(card) || IsSameCardTag(card) || !IsSameCardTag2(card, cardRollData))) continue;
            list.push_back(&card);
        }
    }
    return map;
}

const CardData* DropMgr::GetCard(const CardMap& cardMap, int rare) {
    const std::vector<const CardData*>* list = cardMap.Get(rare);
    if (!list || list->empty()) return nullptr;
    const int h = FileMgr::Gethaoyun();
    if (h <= 0) return (*list)[engine::Random::Range(0, static_cast<int>(list->size()))];
    std::vector<const CardData*> draw;
    for (const CardData* card : *list) {
        // A card whose skill is in the backpack goes in h times, the others once. With h = 3 and
        // one owned card among four, the draw has six entries and the owned card takes half of
        // them.
        const int copies = FileMgr::HasCardInBackpack(card->Skill) ? h : 1;
        for (int i = 0; i < copies; ++i) draw.push_back(card);
    }
    return draw[engine::Random::Range(0, static_cast<int>(draw.size()))];
}

const CardData* DropMgr::GetCardNoRepeat(CardMap& cardMap, int rare) {
    std::vector<const CardData*>* list = cardMap.Get(rare);
    if (!list || list->empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(list->size()));
    const CardData* card = (*list)[i];
    // Taking the card out of the caller's map keeps later draws from returning it again; once a
    // rarity is used up, this answers nullptr.
    list->erase(list->begin() + i);
    return card;
}

DropMgr::CardMap DropMgr::GetUnlockCardMap() {
    CardMap map;
    for (int rare = 1; rare <= 3; ++rare) {
        std::vector<const CardData*>& list = map[rare];
        // Reads the full configuration, not the round's pool, so a card missing from the current
        // round can still be offered for unlocking.
        for (const CardData& card : JsonDataMgr::SkillConfig.card_config)
            if (card.Rare == rare && !IsUnlocked(card)) list.push_back(&card);
    }
    return map;
}

std::vector<SkillData> DropMgr::GetCardList(const std::string& str, int cardNum, bool needLock) {
    std::vector<SkillData> cards;
    const CardRollData* roll = JsonDataMgr::GetCardRollDataConfigByName(str);
    if (!roll) return cards;
    const CardMap map = GetCardMap(needLock, *roll);
    const std::vector<float> weights = Weights(roll->Rare, Luck::cards);
    const float total = Sum(weights);
    // Draws that end in a duplicate or in no card count too, so the loop ends even when the pool
    // holds fewer than cardNum different cards.
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(cards.size()) < cardNum; ++draw) {
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        std::size_t k = 0;
        for (const auto& [key, weight] : roll->Rare) {
            sum += weights[k++];
            // With weights 70, 25 and 5, an r of 80 fails against 70 and passes against 95, so the
            // second key is taken.
            if (!(r < sum)) continue;
            const CardData* card = GetCard(map, KeyNumber(key));
            const SkillData* skill = card ? JsonDataMgr::GetSkillDataByName(card->Skill) : nullptr;
            // When this rarity has no usable card the walk goes on to the next key, whose larger
            // sum still passes the test, so a later rarity stands in.
            if (!skill) continue;
            // A skill already in the list is not added, but the draw ends here and the next one
            // rolls a new r.
            if (!ContainsSkill(cards, skill->Number)) cards.push_back(*skill);
            break;
        }
    }
    return cards;
}

std::vector<SkillData> DropMgr::GetFightDropCardList(const std::string& str, int num) {
    return GetCardList(str, num, true);
}

std::vector<SkillData> DropMgr::GetUnlockCardList() { return GetUnlockCardList("cr16", 3); }

std::vector<SkillData> DropMgr::GetUnlockCardList(const std::string& str, int cardNum) {
    std::vector<SkillData> cards;
    CardMap map = GetUnlockCardMap();
    const CardRollData* roll = JsonDataMgr::GetCardRollDataConfigByName(str);
    if (!roll) return cards;
    int total = 0;
    for (const auto& [key, weight] : roll->Rare) total += weight;
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(cards.size()) < cardNum; ++draw) {
        // Whole-number weights without luck: for a total of 100, r runs from 0 to 99.
        const int r = engine::Random::Range(0, total);
        int sum = 0;
        for (const auto& [key, weight] : roll->Rare) {
            sum += weight;
            if (!(r < sum)) continue;
            // The card leaves the map even if its skill row is then missing, so a later draw
            // cannot pick it again.
            const CardData* card = GetCardNoRepeat(map, KeyNumber(key));
            const SkillData* skill = card ? JsonDataMgr::GetSkillDataByName(card->Skill) : nullptr;
            if (!skill) continue;
            cards.push_back(*skill);
            break;
        }
    }
    return cards;
}

std::optional<std::string> DropMgr::GetEnemyBonusCard(int difficulty) {
    // Difficulty is tested first, so no random number is used up at 3 or below. Past both tests
    // the result has a value even when no card was found: an empty text, as distinct from nullopt.
    if (difficulty <= 3) return std::nullopt;
    if (!(static_cast<double>(engine::Random::value()) < kEnemyBonusChance)) return std::nullopt;
    const std::vector<SkillData> cards = GetCardList("cr4", 1, true);
    return cards.empty() ? std::string() : cards.front().Number;
}

// ---- Equipment ---------------------------------------------------------

DropMgr::WeaponMap DropMgr::GetWeaponMap() {
    WeaponMap map;
    const std::vector<EquipData>& pool = EquipPool();
    for (int rare = 1; rare <= 4; ++rare) {
        std::vector<const EquipData*>& list = map[rare];
        for (const EquipData& row : pool)
            if (row.Rare == rare) list.push_back(&row);
    }
    return map;
}

std::optional<EquipProperty> DropMgr::GetEquip(const WeaponMap& equipMap, int rare, int type, int level) {
    const std::vector<const EquipData*>* list = equipMap.Get(rare);
    if (!list) return std::nullopt;
    std::vector<std::string> numbers;
    // Narrows the rarity to one equipment type. If nothing is left, the nullopt makes
    // GetWeaponList try its next rarity key.
    for (const EquipData* row : *list)
        if (row->Type2 == type) numbers.push_back(row->Number);
    if (numbers.empty()) return std::nullopt;
    return EquipMgr::GetEquipByName(numbers[engine::Random::Range(0, static_cast<int>(numbers.size()))], level);
}

std::vector<EquipProperty> DropMgr::GetWeaponList(const std::string& str, int equipNum, int level) {
    std::vector<EquipProperty> pieces;
    const WeaponMap map = GetWeaponMap();
    const WeaponRollData* roll = JsonDataMgr::GetWeaponRollDataConfigByName(str);
    if (!roll) return pieces;
    const std::vector<float> weights = Weights(roll->Rare, Luck::equipment);
    const float total = Sum(weights);
    if (equipNum <= 0) return pieces;
    int typeTotal = 0;
    for (const auto& [key, weight] : roll->type) typeTotal += weight;
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(pieces.size()) < equipNum; ++draw) {
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        std::size_t k = 0;
        for (const auto& [key, weight] : roll->Rare) {
            sum += weights[k++];
            if (!(r <= sum)) continue;
            // The type is rolled anew for each rarity key tried, so falling through to the next
            // rarity can also change the type.
            const int t = engine::Random::Range(0, typeTotal);
            // Stays 1 when the walk below reaches no type key, as with an empty type map.
            int type = 1;
            int typeSum = 0;
            for (const auto& [typeKey, typeWeight] : roll->type) {
                typeSum += typeWeight;
                if (t < typeSum) {
                    type = KeyNumber(typeKey);
                    break;
                }
            }
            // Unlike cards, pieces are not compared with those already in the list, so the same
            // equipment row can come up more than once.
            if (std::optional<EquipProperty> piece = GetEquip(map, KeyNumber(key), type, level)) {
                pieces.push_back(std::move(*piece));
                break;
            }
        }
    }
    return pieces;
}

std::vector<EquipProperty> DropMgr::GetFightDropEquipList(const std::string& weaponRoll, int num, int level) {
    return GetWeaponList(weaponRoll, num, level);
}

// ---- Potions and key picks ---------------------------------------------

std::vector<MedicProperty> DropMgr::GetMedicList(const std::string& str, int equipNum) {
    std::vector<MedicProperty> medics;
    const RewardMedicData* roll = JsonDataMgr::GetRewardMedicConfigByNumber(str);
    if (!roll) return medics;
    const std::vector<float> weights = Weights(roll->Medic_rank, Luck::potions);
    const float total = Sum(weights);
    if (equipNum <= 0) return medics;
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(medics.size()) < equipNum; ++draw) {
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        std::size_t k = 0;
        for (const auto& [key, weight] : roll->Medic_rank) {
            sum += weights[k++];
            if (!(r < sum)) continue;
            // Here the key leads to one fixed potion, with no pool behind it. A missing row is
            // logged and uses up the draw; no other key is tried.
            const std::string* number = roll->Medic.Get(key);
            const MedicData* data = number ? JsonDataMgr::GetMedicConfigByNumber(*number) : nullptr;
            if (data) {
                medics.emplace_back(*data);
            } else {
                engine::Log::Error("reward_medic " + str + ": no potion for " + key);
            }
            break;
        }
    }
    return medics;
}

int DropMgr::GetRandomNumByMap(const OrderedMap<std::string, float>& floats) {
    const std::vector<float> weights = Weights(floats, Luck::keyNumber);
    const float r = engine::Random::Range(0.0f, Sum(weights));
    float sum = 0;
    std::size_t k = 0;
    for (const auto& [key, weight] : floats) {
        sum += weights[k++];
        if (r <= sum) return KeyNumber(key);
    }
    // Reached when no running sum covers r, as with an empty map; callers then get 1.
    return 1;
}

std::string DropMgr::GetRandomStrByMap(const OrderedMap<std::string, float>& floats) {
    const std::vector<float> weights = Weights(floats, Luck::keyText);
    const float r = engine::Random::Range(0.0f, Sum(weights));
    float sum = 0;
    std::size_t k = 0;
    for (const auto& [key, weight] : floats) {
        sum += weights[k++];
        // Gives back the key's text, not its number. With bent weights 60 and 40, an r of 60 still
        // takes the first key, because the test includes the end.
        if (r <= sum) return key;
    }
    return "1";
}
