// FileMgr: the card and equipment bags, potions, HP and MP between fights,
// hero and account levels, gold, card unlocks, the run-end bookkeeping and the
// passive sums over the hero's skills.
#include <algorithm>
#include <cmath>

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/PassiveSums.h"
#include "core/state/RunViews.h"
#include "engine/FloatToInt.h"
#include "engine/Log.h"

namespace {

// Counts kinds, not copies: a bag of 12 kinds still takes more copies of those 12.
constexpr int kMaxCardKinds = 12;
constexpr int kMaxEquips = 16;
// A list removal takes at most this many items past its starting count.
constexpr int kMaxRemoveCount = 50;
constexpr const char* kBagFull = "背包已满，请及时清理";

// The bag of the run in progress, or nullptr after logging op as the caller's name. The pointer
// leads into GameData, so it must not be kept once the run is replaced or dropped.
BackpackData* Bag(const char* op) {
    if (FileMgr::GameData && FileMgr::GameData->BackpackData) return &*FileMgr::GameData->BackpackData;
    engine::Log::Error(std::string(op) + ": no run in progress");
    return nullptr;
}

CurGameRoundData* Round(const char* op) {
    if (FileMgr::GameData && FileMgr::GameData->CurGameRoundData) return &*FileMgr::GameData->CurGameRoundData;
    engine::Log::Error(std::string(op) + ": no run in progress");
    return nullptr;
}

// The player's combatant with the carried HP and MP record (made on first use).
struct Carried {
    // Both pointers are set or both are null, so callers test player alone.
    IRunPlayer* player = nullptr;
    CurChangeValue* value = nullptr;
};

// Needs both a combatant and a hero. The record is filled from the combatant only while the hero
// has none; from then on the record is the base for changes, and AddCurHp and AddCurMp write each
// result to both sides to keep them in step.
Carried CarriedValues(const char* op) {
    IRunPlayer* player = RunViews::Player();
    if (!player) {
        engine::Log::Error(std::string(op) + ": no player combatant");
        return {};
    }
    if (!FileMgr::GameData || !FileMgr::GameData->HeroData) {
        engine::Log::Error(std::string(op) + ": no hero in the game state");
        return {};
    }
    RoleProperty& hero = *FileMgr::GameData->HeroData;
    if (!hero.CurChangeValue) {
        CurChangeValue fresh;
        fresh.curHp = player->GetCurHp();
        fresh.curMp = player->GetMaxMp();
        hero.CurChangeValue = fresh;
    }
    return {player, &*hero.CurChangeValue};
}

// Does nothing when no map is open, so HP and MP can change away from it.
void RefreshMapHp() {
    if (IRunMap* map = RunViews::Map()) map->UpdateHp();
}

}  // namespace

// ---- Card bag ----------------------------------------------------------

bool FileMgr::AddCard(const SkillData& card) {
    BackpackData* bag = Bag("AddCard");
    if (!bag) return false;
    // Looking for an existing stack comes before the size test; the other way round, a full bag
    // would refuse another copy of a kind it already holds.
    if (BackCard* stack = bag->cards.Get(card.Number)) {
        ++stack->Count;
        return true;
    }
    if (static_cast<int>(bag->cards.size()) >= kMaxCardKinds) {
        RunViews::Toast("技能包已满");
        return false;
    }
    bag->cards.Set(card.Number, BackCard{card, 1});
    // The card that fills the last place is still added and returns true; this toast only warns
    // that the next new kind will be refused.
    if (static_cast<int>(bag->cards.size()) >= kMaxCardKinds) RunViews::Toast(kBagFull);
    return true;
}

void FileMgr::RemoveCard(const SkillData& card) {
    BackpackData* bag = Bag("RemoveCard");
    if (!bag) return;
    BackCard* stack = bag->cards.Get(card.Number);
    if (!stack) return;
    // The last copy takes its entry with it, so contains() on the bag means at least one copy is
    // held.
    if (stack->Count <= 1) {
        bag->cards.erase(card.Number);
    } else {
        --stack->Count;
    }
}

void FileMgr::RemoveCard(std::vector<SkillData>& cards, int count) {
    BackpackData* bag = Bag("RemoveCard");
    if (!bag) return;
    // count is the starting value of the counter, not the number of cards to remove: starting at 0
    // allows 51 removals, starting at 50 allows one. The list normally ends the loop first.
    for (; count <= kMaxRemoveCount && !cards.empty(); ++count) {
        // Checked before each removal because an earlier copy in the same list may have used up
        // the stack. Cards from this one on stay in the list, which shows the caller what was not
        // removed.
        if (!bag->cards.contains(cards.front().Number)) return;
        RemoveCard(cards.front());
        cards.erase(cards.begin());
    }
}

// Unlike Bag(), this stays silent without a run and answers false. The name is compared with the
// card's Number, the key of the bag.
bool FileMgr::HasCardInBackpack(const std::string& name) {
    return GameData && GameData->BackpackData && GameData->BackpackData->cards.contains(name);
}

// ---- Equipment bag -----------------------------------------------------

bool FileMgr::AddEquip(const EquipProperty& piece) {
    BackpackData* bag = Bag("AddEquip");
    if (!bag) return false;
    // Counts carried pieces only; worn ones sit in curEquips and take no room here.
    if (static_cast<int>(bag->equips.size()) >= kMaxEquips) {
        RunViews::Toast("装备栏已满");
        return false;
    }
    bag->equips.push_back(piece);
    if (static_cast<int>(bag->equips.size()) >= kMaxEquips) RunViews::Toast(kBagFull);
    return true;
}

void FileMgr::RemoveEquip(std::vector<EquipProperty>& items, int count) {
    BackpackData* bag = Bag("RemoveEquip");
    if (!bag) return;
    // Pieces are values here: a piece equal in every field is the same piece.
    for (; count <= kMaxRemoveCount && !items.empty(); ++count) {
        // With several equal pieces the first one goes, and one list entry removes one piece.
        auto it = std::find(bag->equips.begin(), bag->equips.end(), items.front());
        if (it == bag->equips.end()) return;
        bag->equips.erase(it);
        items.erase(items.begin());
    }
}

// ---- Potions, HP and MP ------------------------------------------------

namespace {

// Amounts add up per word for the run: two potions of 3 Strength leave 6 in medics, which
// CreateBattleRole later adds to the hero's stat.
void DrinkAttribute(const std::string& word, float v) {
    if (BackpackData* bag = Bag("AddMedic")) bag->medics[word] += v;
}
// A share of the maximum HP, for both HP and MP.
void DrinkShare(const std::string& word, float v) {
    IRunPlayer* player = RunViews::Player();
    if (!player) {
        engine::Log::Error("AddMedic: no player combatant");
        return;
    }
    // v is a percentage: 20 with a maximum HP of 150 gives 30.
    const float amount = v / 100.0f * player->GetMaxHp();
    if (word == "HpPer") {
        FileMgr::AddCurHp(amount);
    } else {
        FileMgr::AddCurMp(amount);
    }
}

}  // namespace

const std::vector<PotionEffect>& FileMgr::PotionEffects() {
    static const std::vector<PotionEffect> effects = {
        {"HpPer", DrinkShare},
        {"MpPer", DrinkShare},
        {"Health", [](const std::string&, float v) { AddCurHp(v); }},
        {"Mana", [](const std::string&, float v) { AddCurMp(v); }},
        {"HpMax", [](const std::string&, float v) { AddMaxHp(v); }},
        {"MpMax", [](const std::string&, float v) { AddMaxMp(v); }},
        {"Strength", DrinkAttribute},
        {"Agility", DrinkAttribute},
        {"Intellect", DrinkAttribute},
        {"none"},
    };
    return effects;
}

void FileMgr::AddMedic(const MedicProperty& medic) {
    for (const auto& [key, value] : medic.Effect)
        for (const PotionEffect& e : PotionEffects())
            if (e.word == key) {
                // Rounding is downwards, so 7.9 becomes 7 and -0.5 becomes -1. A word without a
                // row in the table is skipped silently, while "none" has a row but no action.
                if (e.drink) e.drink(key, std::floor(value));
                break;
            }
}

void FileMgr::AddCurHp(float value) {
    const Carried c = CarriedValues("AddCurHp");
    if (!c.player) return;
    float h = c.value->curHp + value;
    // An event cannot kill the hero through a negative result: 30 HP with a change of -50 gives
    // -20, which becomes 1. The cap at the maximum follows, so healing never overfills.
    if (h < 0) {
        engine::Log::Info("在事件中死亡!!!");
        h = 1;
    }
    h = std::min(h, c.player->GetMaxHp());
    c.player->SetCurHp(h);
    c.value->curHp = h;
    RefreshMapHp();
}

void FileMgr::AddCurMp(float value) {
    const Carried c = CarriedValues("AddCurMp");
    if (!c.player) return;
    // Raised to 0 first, then capped at the maximum; overspending MP leaves 0 instead of a debt.
    const float m = std::min(std::max(c.value->curMp + value, 0.0f), c.player->GetMaxMp());
    c.player->SetCurMp(m);
    c.value->curMp = m;
    RefreshMapHp();
}

void FileMgr::AddMaxHp(float value) {
    const Carried c = CarriedValues("AddMaxHp");
    if (!c.player) return;
    c.value->maxHp += value;
    // The record accumulates the changes, while the combatant is handed just this one. Current HP
    // is not touched here.
    c.player->SetHealth(value);
    RefreshMapHp();
}

void FileMgr::AddMaxMp(float value) {
    const Carried c = CarriedValues("AddMaxMp");
    if (!c.player) return;
    c.value->maxMp += value;
    c.player->SetMana(value);
    RefreshMapHp();
}

// ---- Levels ------------------------------------------------------------

void FileMgr::AddRoleExp(float exp) {
    CurGameRoundData* round = Round("AddRoleExp");
    if (!round || !GameData->HeroData) return;
    RoleProperty& hero = *GameData->HeroData;
    const float e = round->Exp + exp;
    const LvData* row = JsonDataMgr::GetLvDataByLevel(hero.level);
    if (!row) return;
    if (e < row->Exp) {
        round->Exp = e;
        return;
    }
    if (!JsonDataMgr::GetLvDataByLevel(hero.level + 1)) {
        round->Exp = row->Exp;  // the bar stays full at the last level
        return;
    }
    const float need = row->Exp;
    RunViews::PlaySound("upgrade");
    ++hero.level;
    // Cleared before the recursive call, which adds round->Exp to its argument; otherwise the old
    // progress would count twice.
    round->Exp = 0;
    AddRoleExp(e - need);
    // Runs after the recursion returns, so several levels at once give one recovery each, all
    // measured against the maximum at the final level.
    if (IRunPlayer* player = RunViews::Player()) {
        AddCurHp(player->GetMaxHp() * CommonConfig::levelUp_recoverPer);
        AddCurMp(player->GetMaxMp() * CommonConfig::levelUp_recoverPer);
    }
}

// Grants one level outright and discards the progress towards it. There is no HP or MP recovery
// here, and at the last level nothing changes.
void FileMgr::AddPlayerLevel() {
    CurGameRoundData* round = Round("AddPlayerLevel");
    if (!round || !GameData->HeroData) return;
    RoleProperty& hero = *GameData->HeroData;
    if (!JsonDataMgr::GetLvDataByLevel(hero.level + 1)) return;
    ++hero.level;
    round->Exp = 0;
    RunViews::PlaySound("upgrade");
}

void FileMgr::AddPlayerExp(float exp) {
    if (!GameData || !GameData->PlayerData) {
        engine::Log::Error("AddPlayerExp: no profile");
        return;
    }
    ::PlayerData& player = *GameData->PlayerData;
    // One pass per level. With a need of 100, 60 held and 90 gained make 150: the level rises, Exp
    // is cleared so the next pass cannot add it again, and 50 carries over.
    for (;;) {
        const GiftLevelData* row = JsonDataMgr::GetGiftLevelDataByName(player.Level);
        if (!row) return;
        exp += player.Exp;
        if (exp < row->Exp) {
            player.Exp = exp;
            return;
        }
        // The last level has no successor row: the bar is left full and the surplus is dropped.
        if (!JsonDataMgr::GetGiftLevelDataByName(player.Level + 1)) {
            player.Exp = static_cast<float>(row->Exp);
            return;
        }
        RunViews::PlaySound("upgrade");
        ++player.Level;
        player.Exp = 0;
        exp -= row->Exp;
    }
}

// ---- Gold, unlocks, run end --------------------------------------------

float FileMgr::GetGold() { return GameData && GameData->CurGameRoundData ? GameData->CurGameRoundData->Gold : 0.0f; }

std::string FileMgr::GetGoldStr() { return std::to_string(FloatToInt(GetGold())); }

// gold is read and written: the caller gets back the amount after the skills, for example to show
// it. The floor of 0 applies to the purse alone, so spending 50 from 30 leaves 0 in the purse and
// -50 in gold.
void FileMgr::AddGold(float& gold) {
    CurGameRoundData* round = Round("AddGold");
    if (!round) return;
    gold = JinbiGold(GetHeroSkills(), gold);
    round->Gold += gold;
    if (round->Gold < 0) round->Gold = 0;
}

void FileMgr::UnlockCard(const SkillData& skill) {
    if (!GameData || !GameData->PlayerData) {
        engine::Log::Error("UnlockCard: no profile");
        return;
    }
    // Keyed by the skill's Card, not its Number; this is the map a new profile fills from the card
    // table's rows.
    GameData->PlayerData->Cards[skill.Card] = 1;
}

void FileMgr::AddGameRound() {
    if (!GameData || !GameData->PlayerData) {
        engine::Log::Error("AddGameRound: no profile");
        return;
    }
    ::PlayerData& player = *GameData->PlayerData;
    if (GameData->AchieveData) {
        // Uses the difficulty just finished, so it must run before the increase below: difficulty
        // 0 marks "h_1". A key missing from the achievements is left out, not created.
        if (int* mark = GameData->AchieveData->achieve.Get("h_" + std::to_string(player.difficulty + 1))) *mark = 1;
    }
    if (player.difficulty >= 4) player.hero5 = 1;
    if (player.difficulty >= 5) player.hero7 = 1;
    ++player.GameRoundNum;
    ++player.secretHero;
    if (GameData->HeroData) {
        ++player.Heroes[GameData->HeroData->name];
    } else {
        engine::Log::Error("AddGameRound: no hero in the game state");
    }
    // Moves the profile on to the next difficulty, at most 6, and keeps the lock above it. From
    // difficulty 0 and lock 2, the first finished run gives 1 and 2, the second gives 2 and 3.
    player.difficulty = std::min(player.difficulty + 1, 6);
    if (player.difficulty >= player.difficultyLock) player.difficultyLock = player.difficulty + 1;
}

// ---- Passive sums over the hero's skills -------------------------------

std::vector<const SkillData*> FileMgr::GetHeroSkills() {
    std::vector<const SkillData*> skills;
    if (!GameData || !GameData->BackpackData) return skills;
    const BackpackData& bag = *GameData->BackpackData;
    // Empty deck slots stay in the list as nullptr, so indexes match the slots and every user of
    // the list must test for null. Skills of worn pieces come from the table and are never null.
    for (const std::optional<SkillData>& entry : bag.curSkills) skills.push_back(entry ? &*entry : nullptr);
    for (const std::optional<EquipProperty>& piece : bag.curEquips) {
        if (!piece) continue;
        for (const std::string& name : piece->skills) {
            if (const SkillData* skill = JsonDataMgr::GetSkillDataByName(name)) {
                skills.push_back(skill);
            } else {
                engine::Log::Error("skill_config没有这个角色:" + name);
            }
        }
    }
    return skills;
}

int FileMgr::Gethaoyun() { return PassiveSpecialSum(GetHeroSkills(), "haoyun"); }

int FileMgr::GetCardCountEx() { return PassiveSpecialSum(GetHeroSkills(), "tanlan"); }

// 3 is the base count without any such skill.
int FileMgr::GetSceneCountEx() { return 3 + PassiveSpecialSum(GetHeroSkills(), "qitu"); }

// Computed afresh from the chapter's base and the current skills, so changing the deck or worn
// gear moves the limit at once. From difficulty 5 on it is 5 lower: a base of 30 without bonuses
// gives 25.
float FileMgr::GetMaxTili() {
    if (!GameData || !GameData->SceneData) return 0.0f;
    float max = static_cast<float>(GameData->SceneData->MaxTili + PassiveSpecialSum(GetHeroSkills(), "xingdong"));
    if (GameData->PlayerData && GameData->PlayerData->difficulty >= 5) max -= 5;
    return max;
}
