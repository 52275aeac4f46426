#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "combat/Recycled.h"

// Blocks of the recycling allocator are handed out again only once given
// back, keep what is built in them, and may be given back on another thread.
namespace {

struct Record {
    std::string name;
    int value = 0;
    Record(std::string n, int v) : name(std::move(n)), value(v) {}
};

}  // namespace

TEST(Recycled, LiveBlocksAreNeverSharedAndGivenBackOnesServeAgain) {
    std::vector<std::shared_ptr<Record>> live;
    for (int i = 0; i < 40; ++i)
        live.push_back(std::allocate_shared<Record>(Recycled<Record>(), "record " + std::to_string(i), i));
    for (size_t i = 0; i < live.size(); i += 2) live[i].reset();  // every other one back to the list
    std::vector<std::shared_ptr<Record>> again;
    for (int i = 0; i < 30; ++i)
        again.push_back(std::allocate_shared<Record>(Recycled<Record>(), "again " + std::to_string(i), 100 + i));
    for (size_t i = 1; i < live.size(); i += 2) {
        EXPECT_EQ(live[i]->name, "record " + std::to_string(i));
        EXPECT_EQ(live[i]->value, static_cast<int>(i));
    }
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->value, 100 + static_cast<int>(i));
}

TEST(Recycled, ListsOfOneAndOfManyKeepTheirElements) {
    using List = std::vector<std::shared_ptr<Record>, Recycled<std::shared_ptr<Record>>>;
    List one{std::make_shared<Record>("a", 1)};
    List many;
    for (int i = 0; i < 9; ++i) many.push_back(std::make_shared<Record>("m", i));  // grows past one slot
    List copy = many;
    one.clear();
    one.shrink_to_fit();
    List next{std::make_shared<Record>("b", 2)};
    ASSERT_EQ(copy.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(copy[static_cast<size_t>(i)]->value, i);
    EXPECT_EQ(next.front()->name, "b");
}

TEST(Recycled, ABlockMadeOnOneThreadMayBeGivenBackOnAnother) {
    std::vector<std::shared_ptr<Record>> made;
    std::thread maker([&] {
        for (int i = 0; i < 20; ++i) made.push_back(std::allocate_shared<Record>(Recycled<Record>(), "t", i));
    });
    maker.join();  // the maker's thread has ended and closed its list
    for (int i = 0; i < 20; ++i) EXPECT_EQ(made[static_cast<size_t>(i)]->value, i);
    std::thread dropper([&] {
        made.clear();  // into the dropper's own list, freed when it ends
        auto r = std::allocate_shared<Record>(Recycled<Record>(), "d", 7);
        EXPECT_EQ(r->value, 7);
    });
    dropper.join();
}
