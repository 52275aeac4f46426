// FileMgr: the start of a new run.
#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/EquipMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RoleBuilder.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr int kWornSlots = 5;
constexpr int kHandSlots = 7;

// A missing name and a name without a skill row both give an empty entry, so the deck position is
// kept.
std::optional<SkillData> SkillOrEmpty(const std::string* name) {
    if (!name) return std::nullopt;
    const SkillData* skill = JsonDataMgr::GetSkillDataByName(*name);
    return skill ? std::optional<SkillData>(*skill) : std::nullopt;
}

// A uniformly drawn key of a random-skill row's map; "" (logged) without one.
std::string DrawSkillKey(const SkillRandomData2* row, const char* table) {
    if (!row || row->skill.empty()) {
        engine::Log::Error(std::string(table) + ": no row \"Number\" with skills");
        return "";
    }
    // The upper bound is exclusive, so i is a valid index; the test above has ruled out an empty
    // map.
    const int i = engine::Random::Range(0, static_cast<int>(row->skill.size()));
    return (row->skill.begin() + i)->first;
}

// The same card at level 2: the text after the last "_" becomes "2".
std::string LevelTwo(const std::string& number) {
    // "a_b_1" becomes "a_b_2"; a text without "_", the empty one included, comes back unchanged.
    const std::size_t cut = number.rfind('_');
    return cut == std::string::npos ? number : number.substr(0, cut + 1) + "2";
}

// Seven hand entries are pushed whether filled or not, which puts the first gift at index 7 and
// the second, if earned, at index 8. The profile is changed too: a hero not yet in Heroes is
// entered with 0.
std::vector<std::optional<SkillData>> OrdinaryDeck(const RoleData& row, ::PlayerData& player) {
    std::vector<std::optional<SkillData>> deck;
    for (int i = 1; i <= kHandSlots; ++i) deck.push_back(SkillOrEmpty(row.Skill.Get("Skill" + std::to_string(i))));
    deck.push_back(SkillOrEmpty(row.Gift.Get("Gift1")));
    if (!player.Heroes.contains(row.Name)) player.Heroes.Set(row.Name, 0);
    if (player.Heroes[row.Name] > 0) deck.push_back(SkillOrEmpty(row.Gift.Get("Gift2")));
    return deck;
}

// Keeps the layout of OrdinaryDeck with one drawn hand card and drawn gifts.
std::vector<std::optional<SkillData>> SecretDeck(const ::PlayerData& player) {
    std::vector<std::optional<SkillData>> deck;
    const std::string hand = DrawSkillKey(JsonDataMgr::GetSkillRandomData1(), "skill1_random");
    deck.push_back(SkillOrEmpty(&hand));
    // Starts at 1 because the drawn card fills the first hand place; six empty entries follow.
    for (int i = 1; i < kHandSlots; ++i) deck.emplace_back();
    const std::string gift = DrawSkillKey(JsonDataMgr::GetSkillRandomData2(), "skill2_random");
    deck.push_back(SkillOrEmpty(&gift));
    const int* runs = player.Heroes.Get(CommonConfig::secretHero);
    if (runs && *runs > 0) {
        // A draw of its own, so it may hit the same key as the first gift; it goes in at level 2.
        const std::string second = LevelTwo(DrawSkillKey(JsonDataMgr::GetSkillRandomData2(), "skill2_random"));
        deck.push_back(SkillOrEmpty(&second));
    }
    return deck;
}

}  // namespace

// Both lookups come before the first write, so a failed call changes nothing. After that the parts
// of the old run are replaced one by one.
void FileMgr::NewCurGameData(::GameGiftData gmeGiftData, const std::string& heroName) {
    if (!GameData || !GameData->PlayerData) {
        engine::Log::Error("NewCurGameData: no profile");
        return;
    }
    const RoleData* row = JsonDataMgr::GetRoleDataByName(heroName);
    if (!row) {
        // The run in progress, if any, stays as it was.
        engine::Log::Error("NewCurGameData: no hero row " + heroName);
        return;
    }
    ::GameData& g = *GameData;
    // Has to be in place before NextScene, where GetScenesByEvent reads "gift7".
    g.GameGiftData = std::move(gmeGiftData);

    ::CurGameRoundData& round = g.CurGameRoundData.emplace();
    round.buzhuo = "none";

    g.HeroData = RoleBuilder::GetRoleByName(*row, 1);
    g.HeroData->EventProperty.emplace();

    ::BackpackData& bag = g.BackpackData.emplace();
    bag.medics = {{"Strength", 0}, {"Agility", 0}, {"Intellect", 0}};
    for (int i = 1; i <= kWornSlots; ++i) {
        const std::string* name = row->Equip.Get("Equip" + std::to_string(i));
        // An empty or unknown piece still takes its slot, so curEquips has five entries.
        bag.curEquips.push_back(name ? EquipMgr::GetEquipByName(*name, 0) : std::nullopt);
    }
    bag.curSkills = heroName == CommonConfig::secretHero ? SecretDeck(*g.PlayerData) : OrdinaryDeck(*row, *g.PlayerData);

    g.SceneData.emplace();
    // Comes last: building the chapter reads the gifts, and the slot count comes from the skills
    // in the new bag.
    NextScene();
}
