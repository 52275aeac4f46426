// The node factory: kind words in order, rows per kind, the high-difficulty
// post, and the event draws against the met-event list.
#include <gtest/gtest.h>

#include <set>

#include "core/state/NodeKinds.h"
#include "core/state/SceneGameDataMgr.h"
#include "tests/core/SaveFixture.h"

namespace {

// Derives each text column from the name with its own prefix, so a test can tell which column a
// node field was copied from: "shop_1" gives Pic "pic_shop_1" and Des "des_shop_1". It suits row
// types that have all six members; the fish row is keyed by Number and is filled by hand.
template <class Row>
Row NodeRow(const std::string& name, int cost) {
    Row r;
    r.Name = name;
    r.Tili_cost = cost;
    r.Pic = "pic_" + name;
    r.Des = "des_" + name;
    r.Button_text = "btn_" + name;
    r.Close_tip = "tip_" + name;
    return r;
}

// Adds node tables on top of the base configuration. The rows are appended to the global
// SceneConfig, and the base TearDown removes them by putting back the copy it saved.
class SceneGameDataMgrTest : public SaveFixture {
protected:
    void SetUp() override {
        // Must run before any row is appended: the base saves SceneConfig here, so rows added
        // earlier would become part of the saved copy and outlive the test.
        SaveFixture::SetUp();
        auto& sc = JsonDataMgr::SceneConfig;
        for (const char* name : {"common_1", "elite_1", "boss_1", "special_1", "common_none"}) {
            EnemyListData row;
            row.Name = name;
            row.Tili_cost = 2;
            row.Button_text = "战斗";
            row.Close_tip = "跳过";
            // This row holds only "none" groups, so a roll of it gives no node. The others hold
            // one real group between two "none" entries, which makes the pick predictable and
            // shows that "none" is skipped.
            if (std::string(name) == "common_none") {
                row.Enemy_group["1"] = "none";
                row.Enemy_group["2"] = "none";
            } else {
                row.Enemy_group["1"] = "none";
                row.Enemy_group["2"] = std::string("g_") + name;
                row.Enemy_group["3"] = "none";
            }
            sc.enemylist_config.push_back(row);
        }
        for (const char* name : {"g_common_1", "g_elite_1", "g_boss_1"}) {
            MonsterGroupData g;
            g.Name = name;
            g.des = std::string("des_") + name;
            g.pic = std::string("pic_") + name;
            sc.monstergroup_config.push_back(g);
        }  // no group row for special_1
        // The three event lists cover the draw's cases: two real events beside a "none", a single
        // event, and nothing but "none".
        EventListData events;
        events.Name = "eventlist_1";
        events.Event["1"] = "none";
        events.Event["2"] = "event_1";
        events.Event["3"] = "event_2";
        sc.eventlist_config.push_back(events);
        EventListData single;
        single.Name = "eventlist_2";
        single.Event["1"] = "event_1";
        sc.eventlist_config.push_back(single);
        EventListData empty;
        empty.Name = "eventlist_3";
        empty.Event["1"] = "none";
        sc.eventlist_config.push_back(empty);
        // event_36 stands in no event list, so a node that carries it can only have come from the
        // high-difficulty post.
        for (const char* name : {"event_1", "event_2", "event_36"})
            sc.event_config.push_back(NodeRow<EventConfigData>(name, 3));
        sc.shop_config.push_back(NodeRow<ShopData>("rewardshop_3", 1));
        sc.shop_config.push_back(NodeRow<ShopData>("shop_1", 1));
        FishRollData fish;
        fish.Number = "fr_1";
        // A fractional cost, so that a conversion to int on the way to the node would show.
        fish.Tili_cost = 1.5f;
        fish.Pic = "pic_fr_1";
        fish.Des = "des_fr_1";
        fish.Button_text = "btn_fr_1";
        fish.Close_tip = "tip_fr_1";
        sc.fish_roll.push_back(fish);
        sc.Train_config.push_back(NodeRow<TrainData>("train_1", 1));
        sc.rest_config.push_back(NodeRow<RestData>("rest_1", 1));
        sc.Pray_config.push_back(NodeRow<PrayData>("pray_1", 1));
        sc.post_config.push_back(NodeRow<PostData>("post_2", 1));
        sc.Grave_config.push_back(NodeRow<GraveData>("grave_1", 1));
        sc.Next_config.push_back(NodeRow<NextData>("next_1", 0));
        sc.win_config.push_back(NodeRow<WinData>("win_1", 0));

        // Creates the GameData that the next two lines dereference. The round data holds the
        // met-event list, and scene 2 is the chapter that turns a high-difficulty post into
        // event_36.
        FileMgr::NewGameData();
        FileMgr::GameData->CurGameRoundData.emplace();
        FileMgr::GameData->SceneData.emplace().scene = 2;
    }
    // Returns the live list, so tests can preset it as well as read it. It needs GameData and its
    // round data, and must not be called after ResetState.
    std::vector<std::string>& Met() { return FileMgr::GameData->CurGameRoundData->eventNames; }
};

TEST_F(SceneGameDataMgrTest, EachKindWordBuildsItsNode) {
    struct Case {
        const char* roll;
        std::optional<SceneType> kind;
        const char* scene;
        const char* des;
        float cost;
        int canClose;
    };
    // A fight node mixes two rows: for "common_1" the scene, text and icon come from group
    // g_common_1, while the cost of 2 and the button texts come from the enemy list row. An event
    // list keeps its own name as type but takes scene, text and cost from the drawn event. Boss,
    // special, next and win nodes can't be closed.
    const Case cases[] = {
        {"common_1", SceneType::common, "g_common_1", "des_g_common_1", 2, 1},
        {"elite_1", SceneType::elite, "g_elite_1", "des_g_elite_1", 2, 1},
        {"boss_1", SceneType::boss, "g_boss_1", "des_g_boss_1", 2, 0},
        {"special_1", SceneType::special, "g_special_1", "", 2, 0},  // group row missing: still a node
        {"shop_1", SceneType::shop, "shop_1", "des_shop_1", 1, 1},
        {"rewardshop_3", SceneType::shop, "rewardshop_3", "des_rewardshop_3", 1, 1},
        {"fr_1", SceneType::fish, "fr_1", "des_fr_1", 1.5f, 1},
        {"train_1", SceneType::train, "train_1", "des_train_1", 1, 1},
        {"rest_1", SceneType::rest, "rest_1", "des_rest_1", 1, 1},
        {"pray_1", SceneType::pray, "pray_1", "des_pray_1", 1, 1},
        {"post_2", SceneType::post, "post_2", "des_post_2", 1, 1},
        {"grave_1", SceneType::grave, "grave_1", "des_grave_1", 1, 1},
        {"next_1", SceneType::next, "next_1", "des_next_1", 0, 0},
        {"win_1", SceneType::win, "win_1", "des_win_1", 0, 0},
        {"eventlist_2", SceneType::eventlist, "event_1", "des_event_1", 3, 1},
        {"mystery_9", std::nullopt, "", "", 0, 1},  // no kind word: an empty node
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(SceneGameDataMgr::KindOf(c.roll), c.kind);
        const std::optional<SceneGameData> node = SceneGameDataMgr::SetSceneGameData(c.roll, 1);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->type, c.roll);
        EXPECT_EQ(node->scene, c.scene);
        EXPECT_EQ(node->des, c.des);
        EXPECT_FLOAT_EQ(node->cost, c.cost);
        EXPECT_EQ(node->canClose, c.canClose);
        EXPECT_EQ(node->trainDatas, (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(node->monsterLevel, 0);
        EXPECT_FLOAT_EQ(node->ExpPer, 1);
    }
    // The second argument arrives unchanged as ExpPer; 0.5 differs from the 1 used in the loop, so
    // a fixed value would fail.
    const auto shop = SceneGameDataMgr::SetSceneGameData("rewardshop_3", 0.5f);
    EXPECT_EQ(shop->icon, "pic_rewardshop_3");
    EXPECT_EQ(shop->closeTip, "tip_rewardshop_3");
    EXPECT_EQ(shop->Button_text, "btn_rewardshop_3");
    EXPECT_FLOAT_EQ(shop->ExpPer, 0.5f);
    const auto fight = SceneGameDataMgr::SetSceneGameData("common_1", 1);
    EXPECT_EQ(fight->icon, "pic_g_common_1");
    EXPECT_EQ(fight->Button_text, "战斗");
    EXPECT_EQ(fight->closeTip, "跳过");
}

TEST_F(SceneGameDataMgrTest, TheFirstKindWordInTheTableWins) {
    // "common_" is tested before "boss_", "shop_" before "fr".
    EXPECT_EQ(SceneGameDataMgr::KindOf("boss_common_1"), SceneType::common);
    // Kind words match anywhere in the roll, not just at its start: "forest_1" is a rest node
    // because of the "rest" inside it. The fish word is a bare "fr" without an underscore, so
    // "free_1" matches too.
    EXPECT_EQ(SceneGameDataMgr::KindOf("frshop_1"), SceneType::shop);
    EXPECT_EQ(SceneGameDataMgr::KindOf("forest_1"), SceneType::rest);
    EXPECT_EQ(SceneGameDataMgr::KindOf("free_1"), SceneType::fish);
}

TEST_F(SceneGameDataMgrTest, MissingRowsGiveNoNode) {
    for (const char* roll : {"common_9", "shop_9", "fr_9", "train_9", "rest_9", "pray_9", "post_9", "grave_9",
                             "next_9", "win_9", "boss_9", "eventlist_9",
                             "common_none",    // every group "none"
                             "eventlist_3"}) {  // every event "none"
        EXPECT_FALSE(SceneGameDataMgr::SetSceneGameData(roll, 1)) << roll;
    }
    // The list rolls that failed, eventlist_9 and eventlist_3, must not leave an entry in the met
    // list.
    EXPECT_TRUE(Met().empty());
}

TEST_F(SceneGameDataMgrTest, PostAtDifficultySixIsTheChapterEvent) {
    // Difficulty 5 is the last value that still builds the ordinary post; the same roll changes
    // its result at 6.
    FileMgr::GameData->PlayerData->difficulty = 5;
    auto post = SceneGameDataMgr::SetSceneGameData("post_2", 1);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->type, "post_2");
    EXPECT_EQ(post->des, "des_post_2");

    FileMgr::GameData->PlayerData->difficulty = 6;
    post = SceneGameDataMgr::SetSceneGameData("post_2", 1);
    ASSERT_TRUE(post);
    // The node's type is replaced as well: it reads "eventlist_1" although "post_2" was rolled.
    EXPECT_EQ(post->type, "eventlist_1");
    EXPECT_EQ(post->scene, "event_36");
    EXPECT_EQ(post->des, "des_event_36");
    EXPECT_FLOAT_EQ(post->cost, 3);
    EXPECT_EQ(post->canClose, 1);
    // The chapter event is set by the scene number rather than drawn, and it isn't recorded as
    // met.
    EXPECT_TRUE(Met().empty());
    // Chapter 1 would need event_35, which the table lacks.
    FileMgr::GameData->SceneData->scene = 1;
    EXPECT_FALSE(SceneGameDataMgr::SetSceneGameData("post_2", 1));
}

TEST_F(SceneGameDataMgrTest, EventsAreNotMetTwice) {
    engine::Random::InitState(7);
    const auto first = SceneGameDataMgr::SetSceneGameData("eventlist_1", 1);
    const auto second = SceneGameDataMgr::SetSceneGameData("eventlist_1", 1);
    ASSERT_TRUE(first && second);
    // The list has two real events, so once the first is met the second roll has to return the
    // other one, whichever came first.
    EXPECT_NE(first->scene, second->scene);
    EXPECT_EQ(Met(), (std::vector<std::string>{first->scene, second->scene}));
}

TEST_F(SceneGameDataMgrTest, AMetSingleCandidateComesBackAfterTheFiftySecondDraw) {
    // The only candidate is already met, so each draw hits a met event until the limit ends the
    // retries. The event is then returned without being added to the list a second time.
    Met() = {"event_1"};
    const std::vector<std::string> list = {"event_1"};
    engine::Random::InitState(99);
    EXPECT_EQ(SceneGameDataMgr::GetEventName(list, 0), "event_1");
    EXPECT_EQ(Met(), std::vector<std::string>{"event_1"});
    // Exactly 52 draws were taken.
    const engine::Random::State after = engine::Random::GetState();
    engine::Random::InitState(99);
    // Replays the same seed with the same range, as the list has one entry. Equal states
    // afterwards prove the count, provided that Range advances the source even when just one value
    // is possible.
    for (int i = 0; i < 52; ++i) engine::Random::Range(0, 1);
    const engine::Random::State expected = engine::Random::GetState();
    EXPECT_EQ(after.s0, expected.s0);
    EXPECT_EQ(after.s1, expected.s1);
}

TEST_F(SceneGameDataMgrTest, EventDrawsFollowTheSeededSource) {
    const std::vector<std::string> list = {"a", "b", "c", "d"};
    // With "b" and "c" met, indexes 1 and 2 are retried and only 0 and 3 are accepted, so the two
    // results are "a" and "d" in an order set by the seed.
    Met() = {"b", "c"};
    engine::Random::InitState(2024);
    std::vector<std::string> expected;
    {
        // Replay the source: the draws that hit met events are retried.
        std::vector<std::string> met = Met();
        // The state is kept here and put back after the replay, so that the real calls below see
        // the same draws. The replay also works on a copy of the met list, leaving the real one
        // untouched.
        const engine::Random::State start = engine::Random::GetState();
        for (int n = 0; n < 2; ++n) {
            for (;;) {
                // The upper bound of Range is exclusive, so 0 to 4 covers the four list indexes.
                const std::string& d = list[static_cast<size_t>(engine::Random::Range(0, 4))];
                if (std::find(met.begin(), met.end(), d) == met.end()) {
                    // The first pick counts as met in the second round, just as GetEventName
                    // records its own result between the two calls.
                    met.push_back(d);
                    expected.push_back(d);
                    break;
                }
            }
        }
        engine::Random::SetState(start);
    }
    EXPECT_EQ(SceneGameDataMgr::GetEventName(list, 0), expected[0]);
    EXPECT_EQ(SceneGameDataMgr::GetEventName(list, 0), expected[1]);
    EXPECT_EQ(Met(), (std::vector<std::string>{"b", "c", expected[0], expected[1]}));
    // Without a game state there is nothing to draw against.
    ResetState();
    EXPECT_EQ(SceneGameDataMgr::GetEventName(list, 0), "");
}

TEST_F(SceneGameDataMgrTest, AFightRowWithOneRealGroupAlwaysPicksIt) {
    // One roll could hit the real group by luck. If the two "none" entries were drawn with equal
    // odds, twenty hits in a row would have a chance of (1/3)^20.
    for (int i = 0; i < 20; ++i) {
        const auto node = SceneGameDataMgr::SetSceneGameData("elite_1", 1);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->scene, "g_elite_1");
    }
}

}  // namespace

// NodeKindRow indexes the table by kind, and each word order lists every row
// once: a row added out of place or left out of an order shows here.
TEST(NodeKindTable, EachKindHasOneRowInBothOrders) {
    const std::vector<NodeKind>& rows = NodeKinds();
    for (size_t i = 0; i < rows.size(); ++i) {
        // A row's position must equal the numeric value of its kind. The next check compares
        // addresses, so NodeKindRow has to return the table's own row and not a copy.
        EXPECT_EQ(static_cast<size_t>(rows[i].kind), i) << rows[i].word;
        EXPECT_EQ(&NodeKindRow(rows[i].kind), &rows[i]) << rows[i].word;
    }
    for (NodeWordOrder order : {NodeWordOrder::factory, NodeWordOrder::card}) {
        // Both sizes are needed: an order that names one row twice and omits another has the right
        // length, but its set of distinct rows is one short.
        std::set<const NodeKind*> seen;
        for (const NodeKind* row : NodeKindsInOrder(order)) seen.insert(row);
        EXPECT_EQ(seen.size(), rows.size());
        EXPECT_EQ(NodeKindsInOrder(order).size(), rows.size());
    }
    // The two orders differ for the boss and special words.
    EXPECT_EQ(FindNodeKind("boss_eventlist_1", NodeWordOrder::factory)->kind, SceneType::eventlist);
    // The word contains both "boss_" and "eventlist", so the result depends solely on which of
    // them the chosen order tests first.
    EXPECT_EQ(FindNodeKind("boss_eventlist_1", NodeWordOrder::card)->kind, SceneType::boss);
    // A name without a kind word gives a null pointer, so a caller must check the result before
    // reading its kind.
    EXPECT_EQ(FindNodeKind("nothing", NodeWordOrder::card), nullptr);
}
