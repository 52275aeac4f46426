/*
 * Pins down the order in which MapOrder walks its entries. Entries sit in slots and are walked by
 * slot; a removed entry's slot goes onto a free list, and the next new key takes the slot freed
 * last. Later tests cover changing the container during a walk, through a key snapshot or a
 * KeyWalk, and the stamp by which a reader can tell that the contents changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "combat/MapOrder.h"

namespace {
// Joins the values in walk order, so an expected slot order can be written as a string.
std::string Walk(const MapOrder<int, std::string>& m) {
    std::string out;
    m.ForEach([&](int, const std::string& v) { out += v; });
    return out;
}
}  // namespace

// Keys 1, 2, 3 fill slots 0, 1, 2. Removing 2 frees slot 1 and key 4 moves in there, ahead of 3,
// although it was added last.
TEST(MapOrder, NewEntryTakesTheMostRecentlyFreedSlot) {
    MapOrder<int, std::string> m;
    m.Set(1, "A");
    m.Set(2, "B");
    m.Set(3, "C");
    m.Remove(2);
    m.Set(4, "D");
    EXPECT_EQ(Walk(m), "ADC");
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 4, 3}));
}

// Reusing the slots in the order they were freed would give "AxCyEz" instead.
TEST(MapOrder, FreeListIsLastInFirstOut) {
    MapOrder<int, std::string> m;
    for (int i = 0; i < 5; ++i) m.Set(i, std::string(1, char('A' + i)));  // A B C D E
    m.Remove(1);                                                          // frees slot 1
    m.Remove(3);                                                          // then slot 3
    m.Set(10, "x");                                                       // slot 3
    m.Set(11, "y");                                                       // slot 1
    m.Set(12, "z");                                                       // appended
    EXPECT_EQ(Walk(m), "AyCxEz");
}

TEST(MapOrder, ReplacingAKeyKeepsItsSlot) {
    MapOrder<int, std::string> m;
    m.Set(1, "A");
    m.Set(2, "B");
    m.Set(1, "Q");
    EXPECT_EQ(Walk(m), "QB");
    EXPECT_EQ(m.Count(), 2u);
}

TEST(MapOrder, RemoveFindAndClear) {
    MapOrder<int, std::string> m;
    EXPECT_FALSE(m.Remove(7));
    m.Set(7, "A");
    m.Set(8, "B");
    ASSERT_NE(m.Find(8), nullptr);
    EXPECT_EQ(*m.Find(8), "B");
    // Leaves slot 0 on the free list, so the Clear below has a freed slot to forget.
    EXPECT_TRUE(m.Remove(7));
    EXPECT_FALSE(m.Contains(7));
    EXPECT_EQ(m.Find(7), nullptr);
    m.Clear();
    EXPECT_TRUE(m.Empty());
    m.Set(9, "C");  // after a clear the freed slots are forgotten
    m.Set(10, "D");
    EXPECT_EQ(Walk(m), "CD");
}

TEST(MapOrder, SnapshotSurvivesChangesDuringTheWalk) {
    MapOrder<int, std::string> m;
    m.Set(1, "A");
    m.Set(2, "B");
    m.Set(3, "C");
    std::string seen;
    for (int key : m.Keys()) {
        // Key 2 is still in the snapshot after its removal; Find gives null for it, which the next
        // line would dereference.
        if (!m.Contains(key)) continue;  // re-check presence
        seen += *m.Find(key);
        if (key == 1) {
            m.Remove(2);
            m.Set(4, "D");  // takes B's slot, not visited by this walk
        }
    }
    EXPECT_EQ(seen, "AC");
    EXPECT_EQ(Walk(m), "ADC");
}

TEST(MapOrder, SmallAndLargeContainersFindAndFreeAlike) {
    // A container of a few slots looks keys up by walking them, a large one
    // through its hash map; both keep one walk order and one free list.
    for (int size : {4, 40}) {
        MapOrder<int, std::string> m;
        std::string expected;
        for (int i = 0; i < size; ++i) {
            // Keys run 1000, 993, 986 and so on; the letters start over after 26, which the size
            // 40 needs.
            m.Set(1000 - 7 * i, std::string(1, char('a' + i % 26)));  // keys neither small nor in order
            expected += char('a' + i % 26);
        }
        // Frees slot 1, and key 1000 below frees slot 0. The repeated removal in between must fail
        // and leave the free list alone, or the two new keys would land in other slots.
        EXPECT_TRUE(m.Remove(1000 - 7 * 1)) << size;
        EXPECT_FALSE(m.Remove(1000 - 7 * 1)) << size;
        EXPECT_TRUE(m.Remove(1000)) << size;
        m.Set(-5, "X");  // takes slot 0, freed last
        m.Set(1 << 30, "Y");  // takes slot 1
        expected[0] = 'X';
        expected[1] = 'Y';
        EXPECT_EQ(Walk(m), expected) << size;
        EXPECT_EQ(m.Count(), size_t(size)) << size;
        EXPECT_EQ(*m.Find(1 << 30), "Y") << size;
        // Key 979 was the fourth one added, hence "d": entries that were not removed stay
        // findable.
        EXPECT_EQ(*m.Find(1000 - 7 * 3), "d") << size;
        EXPECT_EQ(m.Find(1000), nullptr) << size;
        EXPECT_FALSE(m.Contains(3)) << size;
    }
}

TEST(MapOrder, TheStampMovesWithEveryChangeAndNoTwoContainersShareOne) {
    MapOrder<int, std::string> m;
    const uint64_t fresh = m.Stamp();
    m.Set(1, "A");
    const uint64_t added = m.Stamp();
    EXPECT_NE(added, fresh);
    m.Find(1);
    m.Keys();
    EXPECT_EQ(m.Stamp(), added) << "reading changes nothing";
    m.Set(1, "B");
    EXPECT_NE(m.Stamp(), added) << "a value replaced in place";
    const uint64_t replaced = m.Stamp();
    EXPECT_FALSE(m.Remove(2));
    EXPECT_EQ(m.Stamp(), replaced) << "removing an absent key changes nothing";
    MapOrder<int, std::string> copy = m;
    // Equal contents but a stamp of its own, so a result remembered for one container is not taken
    // as valid for the other.
    EXPECT_NE(copy.Stamp(), m.Stamp());
    MapOrder<int, std::string> moved = std::move(copy);
    EXPECT_EQ(Walk(moved), "B");
    EXPECT_EQ(Walk(copy), "B") << "a move leaves the source whole";
    m.Clear();
    EXPECT_NE(m.Stamp(), replaced);
}

TEST(MapOrder, AKeyWalkGivesTheKeysOfItsStartWhateverTheBodyChanges) {
    using M = MapOrder<int, std::string>;
    using Change = std::function<void(M&, int key)>;
    const struct {
        const char* what;
        // Receives the container being walked and the current key, and may alter the container
        // freely.
        Change change;  // made when the walk reaches `at`
        int at;
    } cases[] = {
        {"nothing", [](M&, int) {}, 1},
        {"a key ahead removed and its slot taken", [](M& m, int) { m.Remove(3); m.Set(9, "x"); }, 1},
        {"the current key removed", [](M& m, int k) { m.Remove(k); }, 2},
        {"cleared", [](M& m, int) { m.Clear(); }, 2},
        {"a value replaced, then a key appended", [](M& m, int) { m.Set(4, "y"); m.Set(10, "z"); }, 4},
        {"assigned from another container", [](M& m, int) { m = M(); }, 1},
    };
    for (const auto& c : cases) {
        M m;
        for (int k : {1, 2, 3, 4, 5}) m.Set(k, "v");
        // Puts slot 1 through the free list, so the walk is also tested on a reused slot.
        m.Remove(2);
        m.Set(2, "v");  // slot order 1 2 3 4 5 again, through the free list
        const std::vector<int> start = m.Keys();
        std::vector<int> walked, inner;
        // Fixes the keys to visit at this point. Keys added by the body are not visited, and keys
        // it removes still are.
        M::KeyWalk walk(m);
        for (int key = 0; walk.Next(key);) {
            walked.push_back(key);
            // After a change the entry must match a new lookup, null included: once the container
            // is cleared, the walk still yields the later keys but finds no entry for them.
            EXPECT_EQ(walk.Entry(key), std::as_const(m).Find(key)) << c.what << " at " << key;
            if (key != c.at) continue;
            // Takes its first key before the change and the rest after it, so a walk already under
            // way is tested together with the outer one.
            M::KeyWalk nested(m);  // a walk inside the walk, started before the change
            int first = 0;
            nested.Next(first);
            c.change(m, key);
            inner.push_back(first);
            for (int k = 0; nested.Next(k);) inner.push_back(k);
        }
        EXPECT_EQ(walked, start) << c.what;
        EXPECT_EQ(inner, start) << c.what;
    }
}
