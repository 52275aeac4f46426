#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "core/state/NewGameDataMgr.h"

namespace {

// The names of the record's fields that its field map carries.
template <class Slim, class Fields>
std::set<std::string> Mapped(const Fields& fields) {
    std::set<std::string> names;
    std::apply(
        [&](const auto&... record) {
            auto one = [&](const auto& field) {
                std::apply(
                    [&](const auto&... map) {
                        auto match = [&](const auto& m) {
                            if constexpr (std::is_same_v<decltype(m.slim), decltype(field.member)>)
                                if (m.slim == field.member) names.insert(field.name);
                        };
                        (match(map), ...);
                    },
                    fields);
            };
            (one(record), ...);
        },
        json::FieldsOf<Slim>());
    return names;
}

template <class Slim>
std::set<std::string> AllFields() {
    std::set<std::string> names;
    std::apply([&](const auto&... f) { (names.insert(f.name), ...); }, json::FieldsOf<Slim>());
    return names;
}

}  // namespace

// Every field of a slim save record is written from, and read back into, the
// profile: a field missing from its map would be saved as its default and
// lost on reading.
TEST(SlimRecords, EveryFieldIsInItsMap) {
    EXPECT_EQ(Mapped<UnLockHero>(kHeroesFields), AllFields<UnLockHero>());
    EXPECT_EQ(std::tuple_size_v<std::remove_cvref_t<decltype(kHeroesFields)>>, AllFields<UnLockHero>().size());
    EXPECT_EQ(Mapped<GameLevel>(kLevelFields), AllFields<GameLevel>());
    EXPECT_EQ(std::tuple_size_v<std::remove_cvref_t<decltype(kLevelFields)>>, AllFields<GameLevel>().size());
    EXPECT_EQ(Mapped<PlayerDataEx>(kPlayerFields), AllFields<PlayerDataEx>());
    EXPECT_EQ(std::tuple_size_v<std::remove_cvref_t<decltype(kPlayerFields)>>, AllFields<PlayerDataEx>().size());
}

// A profile survives the trip through its slim records.
TEST(SlimRecords, ProfileFieldsGoOutAndComeBack) {
    PlayerData p;
    p.AutoFight = false;
    p.IsGuide = 1;
    p.IsLook = 2;
    p.Level = 3;
    p.Exp = 4.5f;
    p.musicVolume = 0.25f;
    p.audioVolume = 0.75f;
    p.CanRound = 5;
    p.taked = 6;
    p.GameRoundNum = 7;
    p.difficulty = 8;
    p.difficultyLock = 9;
    p.secretHero = 10;
    p.hero5 = 11;
    p.hero6 = 12;
    p.hero7 = 13;
    p.Heroes.Set("h_2", 1);
    p.DeadDatas[3].skills.emplace_back().Count = 2;
    p.DeadDatasCur[4].equips.emplace_back().level = 5;
    PlayerData back;
    back.Cards = p.Cards;
    FromSlim(ToSlim<UnLockHero>(p, kHeroesFields), back, kHeroesFields);
    FromSlim(ToSlim<GameLevel>(p, kLevelFields), back, kLevelFields);
    FromSlim(ToSlim<PlayerDataEx>(p, kPlayerFields), back, kPlayerFields);
    EXPECT_EQ(json::Write(back), json::Write(p));
}
