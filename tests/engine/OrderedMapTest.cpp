#include "engine/json/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A key that counts how often two keys are compared.
struct CountedKey {
    int value = 0;
    static inline long comparisons = 0;
    bool operator==(const CountedKey& other) const {
        ++comparisons;
        return value == other.value;
    }
};

}  // namespace

template <>
struct std::hash<CountedKey> {
    size_t operator()(const CountedKey& k) const { return std::hash<int>()(k.value); }
};

namespace {

TEST(OrderedMap, ReadingManyKeysComparesAFewTimesPerKey) {
    // Reading a large JSON object looks up every key before adding it; a walk
    // of the list made this quadratic (600k keys: minutes).
    constexpr int n = 20000;
    OrderedMap<CountedKey, int> map;
    CountedKey::comparisons = 0;
    for (int i = 0; i < n; ++i) map[CountedKey{i}] = i;
    for (int i = 0; i < n; ++i) ASSERT_NE(map.Get(CountedKey{i}), nullptr);
    EXPECT_EQ(map.Get(CountedKey{n}), nullptr);
    EXPECT_LT(CountedKey::comparisons, 10L * n);
}

TEST(OrderedMap, KeepsOrderAndPlacesThroughEraseAndGrowth) {
    OrderedMap<std::string, int> map;
    for (int i = 0; i < 100; ++i) map["k" + std::to_string(i)] = i;
    map["k5"] = -5;  // an existing key keeps its place
    EXPECT_EQ(map.erase(std::string("k3")), 1u);
    EXPECT_EQ(map.erase(std::string("k3")), 0u);
    map.Set("k3", 33);  // comes back at the end
    ASSERT_EQ(map.size(), 100u);
    EXPECT_EQ(map.begin()->first, "k0");
    EXPECT_EQ((map.begin() + 3)->first, "k4");
    EXPECT_EQ((map.begin() + 4)->second, -5);
    EXPECT_EQ((map.end() - 1)->first, "k3");
    for (int i = 0; i < 100; ++i) {
        const int* v = map.Get("k" + std::to_string(i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, i == 5 ? -5 : i == 3 ? 33 : i);
    }
    // Shrinking below the indexed size and erasing by place still finds every key.
    while (map.size() > 10) map.erase(map.begin());
    EXPECT_EQ(map.size(), 10u);
    for (const auto& [key, value] : map) EXPECT_EQ(*map.Get(key), value);
    EXPECT_EQ(map.Get("k0"), nullptr);
    EXPECT_TRUE(map.contains("k3"));
    OrderedMap<std::string, int> copy = map;
    EXPECT_EQ(copy, map);
    EXPECT_EQ(*copy.Get("k3"), 33);
}

// A copy of an indexed map has an index of its own: changing one leaves the
// other's lookups right.
TEST(OrderedMap, CopiesOfALargeMapFindTheirOwnKeys) {
    OrderedMap<std::string, int> map;
    for (int i = 0; i < 40; ++i) map["k" + std::to_string(i)] = i;
    OrderedMap<std::string, int> copy = map;
    copy.erase(copy.begin());
    copy["new"] = 7;
    map = copy;
    copy.erase(std::string("k20"));
    ASSERT_EQ(map.size(), 40u);
    EXPECT_EQ(map.Get("k0"), nullptr);
    EXPECT_EQ(*map.Get("k20"), 20);
    EXPECT_EQ(*map.Get("new"), 7);
    for (const auto& [key, value] : map) EXPECT_EQ(*map.Get(key), value) << key;
    EXPECT_EQ(copy.Get("k20"), nullptr);
    for (const auto& [key, value] : copy) EXPECT_EQ(*copy.Get(key), value) << key;
    // Assigned over, a map holds the other's keys alone, indexed or not.
    const OrderedMap<std::string, int> small{{"a", 1}, {"k20", 2}};
    map = small;
    EXPECT_EQ(map, small);
    EXPECT_EQ(map.Get("k21"), nullptr);
    EXPECT_EQ(*map.Get("k20"), 2);
    map = copy;
    EXPECT_EQ(map, copy);
    EXPECT_EQ(map.Get("a"), nullptr);
    for (const auto& [key, value] : map) EXPECT_EQ(*map.Get(key), value) << key;
}

// A copy over a map that throws half-way leaves a map whose lookups still
// find each of its entries (no index of the old entries is left over them).
struct Bomb {
    int v = 0;
    static inline bool armed = false;
    Bomb() = default;
    explicit Bomb(int x) : v(x) {}
    Bomb(const Bomb& o) : v(o.v) {
        if (armed) throw 1;
    }
    Bomb& operator=(const Bomb& o) {
        if (armed) throw 1;
        v = o.v;
        return *this;
    }
    bool operator==(const Bomb& o) const { return v == o.v; }
};

TEST(OrderedMap, AFailedCopyOverAMapLeavesItsLookupsRight) {
    OrderedMap<std::string, Bomb> big;
    for (int i = 0; i < 40; ++i) big["k" + std::to_string(i)] = Bomb(i);
    OrderedMap<std::string, Bomb> small;
    small["z"] = Bomb(7);
    Bomb::armed = true;
    EXPECT_ANY_THROW(big = small);
    Bomb::armed = false;
    for (const auto& [key, value] : big) {
        ASSERT_NE(big.Get(key), nullptr) << key;
        EXPECT_EQ(big.Get(key), &value) << key;
    }
}

}  // namespace
