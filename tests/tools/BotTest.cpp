// The bot's node policy: fights while the hero is healthy, rest and prayer
// when it is not, and always some card when one can be entered.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "screens/PlayerUI.h"
#include "tools/bot/Bot.h"

namespace {

TEST(BotPolicy, ChoosesNodesByHealth) {
    using T = SceneType;
    const std::optional<SceneType> unknown;
    struct Case {
        std::vector<std::optional<SceneType>> kinds;
        float hp;
        int want;
    };
    const Case cases[] = {
        {{T::shop, T::common, T::rest}, 1.0f, 1},   // healthy: the fight
        {{T::shop, T::common, T::rest}, 0.3f, 2},   // hurt: the rest
        {{T::eventlist, T::elite}, 0.9f, 1},        // an elite before an event
        {{T::common, T::elite, T::pray}, 0.2f, 2},  // hurt: prayer when there is no rest
        {{T::common, T::boss}, 0.2f, 0},            // hurt with only fights: still go on
        {{T::fish, T::eventlist}, 0.3f, 0},         // hurt: fishing before an event
        {{T::rest, T::fish}, 1.0f, 1},              // healthy: fishing before a rest
        {{unknown, unknown}, 1.0f, 0},              // kinds the policy does not know: the first card
        {{}, 1.0f, -1},                             // nothing to enter
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& k : c.kinds) shown += (k ? std::to_string(int(*k)) : std::string("-")) + " ";
        EXPECT_EQ(Bot::ChooseNode(c.kinds, c.hp), c.want) << shown << "at " << c.hp;
    }
}

TEST(BotPolicy, ReadsTalentPointsThroughTheTags) {
    EXPECT_EQ(Bot::PointsLeft("剩余点数：<color='#00ff00'>3</color>/12"), 3);
    EXPECT_EQ(Bot::PointsLeft("剩余点数：<color='#00ff00'>0</color>/1"), 0);
    EXPECT_EQ(Bot::PointsLeft(""), 0);
}

// Every shipped hero but the secret one opens on its tile for a fresh
// profile that has earned it; the secret hero stays locked until a video.
TEST(BotPolicy, EarnsEveryShippedHeroByItsTileCondition) {
    JsonDataMgr store;
    ASSERT_TRUE(store.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store.LastError();
    const auto saved = FileMgr::GameData;
    int heroes = 0;
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) {
        if (row.Type != "hero") continue;
        ++heroes;
        FileMgr::GameData = GameData{};
        FileMgr::GameData->PlayerData = PlayerData{};
        bool open = false;
        Bot::EarnHero(*FileMgr::GameData->PlayerData, row.Name);
        const std::string shown = PlayerUI::CostText(row, open);
        if (row.Name == CommonConfig::secretHero) {
            EXPECT_FALSE(open) << row.Name << ": its uses come from videos";
        } else {
            EXPECT_TRUE(open) << row.Name << " still shows \"" << shown << "\"";
        }
    }
    EXPECT_GT(heroes, 0);
    FileMgr::GameData = saved;
}

// Pieces for the hand cases: a sword (one hand), a staff (two hands) and a
// shield, which has no attack of its own.
EquipProperty Piece(const char* number, EquipType type, bool strikes) {
    EquipProperty p;
    p.number = number;
    p.type = type;
    if (strikes) p.mode = SkillData{};
    return p;
}

TEST(BotPolicy, NeverTradesTheLastWeaponForAShield) {
    const EquipProperty sword = Piece("sword", EquipType::onehand, true);
    const EquipProperty staff = Piece("staff", EquipType::twohand, true);
    const EquipProperty shield = Piece("shield", EquipType::onehand, false);
    const EquipProperty coat = Piece("coat", EquipType::clothes, false);
    using Worn = std::vector<std::optional<EquipProperty>>;
    struct Case {
        const char* what;
        Worn worn;
        int place;
        EquipProperty piece;
        bool want;
    };
    const Case cases[] = {
        {"a shield over the only sword", {sword, std::nullopt, coat}, 0, shield, false},
        {"a shield into the free hand", {sword, std::nullopt, coat}, 1, shield, true},
        {"a shield over one of two swords", {sword, sword, coat}, 1, shield, true},
        {"a shield beside a two-handed staff puts the staff away", {staff, std::nullopt, coat}, 1, shield, false},
        {"a second shield over the first", {sword, shield, coat}, 1, shield, true},
        {"a sword over the sword", {sword, shield, coat}, 0, sword, true},
        {"a staff over sword and shield", {sword, shield, coat}, 0, staff, true},
        {"no weapon worn: anything goes", {shield, std::nullopt, coat}, 1, shield, true},
        {"clothes are no hand", {sword, std::nullopt, coat}, 2, coat, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Bot::KeepsAStrike(c.worn, c.place, c.piece), c.want) << c.what;
}

}  // namespace

