/*
 * Tests how FileMgr builds the queue of scene nodes for a chapter and changes it as nodes are
 * taken. A test writes the chapter, stamina or talents into the game data behind G(), calls
 * FileMgr and reads the queue back as a list of node types. The first three entries normally act
 * as the slots on offer and the rest wait behind them, so taking a slot moves a waiting node into
 * it. The pool of copies, its ordering and the change of chapter are checked apart, and the random
 * steps run over many seeds.
 */
#include <algorithm>

#include "RunFixture.h"

class ChapterQueue : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        auto& sc = JsonDataMgr::SceneConfig;
        // Rows exist for chapters 1 to 4 only, with the chapter number as suffix. The boss test
        // uses chapter 5 as the chapter without any closing rows.
        for (int c = 1; c <= 4; ++c) {
            const std::string n = std::to_string(c);
            sc.shop_config.push_back(Named<ShopData>("rewardshop_" + n));
            sc.shop_config.push_back(Named<ShopData>("shop_" + n));
            sc.Next_config.push_back(Named<NextData>("next_" + n));
            sc.win_config.push_back(Named<WinData>("win_" + n));
            sc.rest_config.push_back(Named<RestData>("rest_" + n));
            sc.Grave_config.push_back(Named<GraveData>("grave_" + n));
            sc.post_config.push_back(Named<PostData>("post_" + n));
            for (const char* kind : {"common_", "elite_", "boss_", "special_"}) {
                EnemyListData fight;
                fight.Name = kind + n;
                fight.Enemy_group["1"] = "g_" + fight.Name;
                sc.enemylist_config.push_back(fight);
            }
        }
        // Full stamina keeps tests that do not set it off the path that pulls the boss forward.
        G().SceneData->Tili = 10;
        G().SceneData->MaxTili = 10;
    }

    static SceneGameData Node(const std::string& type) {
        SceneGameData node;
        node.type = type;
        return node;
    }
    // A reference into the live game data, so changes made through it are what FileMgr sees on the
    // next call.
    static std::vector<SceneGameData>& Queue() { return G().SceneData->scenes; }
    static std::vector<std::string> Types() {
        std::vector<std::string> types;
        for (const SceneGameData& node : Queue()) types.push_back(node.type);
        return types;
    }
    static void SetQueue(const std::vector<std::string>& types) {
        Queue().clear();
        for (const std::string& t : types) Queue().push_back(Node(t));
    }
    static SceneData2 Entry(const std::string& roll, int min, int max, int rank) { return SceneData2{roll, min, max, rank}; }
    // NextScene looks chapters up by the name scene_ plus the number, so the row has to be named
    // that way. The returned reference points into the config vector and can dangle after the next
    // push_back; a test that keeps it must not add another chapter.
    static SceneData& Chapter(int c, const std::vector<SceneData2>& entries, int tili = 10) {
        SceneData row;
        row.Name = "scene_" + std::to_string(c);
        row.Tili = tili;
        row.Bg = "bg" + std::to_string(c);
        // Keyed by roll: a second entry with the same roll would replace the first. Several copies
        // of one node come from min and max instead.
        for (const SceneData2& e : entries) row.Event[e.Roll] = e;
        JsonDataMgr::SceneConfig.scene_config.push_back(row);
        return JsonDataMgr::SceneConfig.scene_config.back();
    }
};

// Taking a boss with the flag set puts the closing nodes of the chapter in its place. The first
// one goes into the boss's slot and the others to position 3, directly behind the three slots, so
// that they are the next to move up.
TEST_F(ChapterQueue, BossClosingNodesByChapterAndUnlockBound) {
    struct Case {
        int chapter, lock;
        std::vector<std::string> after;
        int pass;
    };
    // difficultyLock decides whether the run goes on after chapters 3 and 4. In chapter 3, lock 2
    // ends it with win_3 in the slot, while lock 3 gives the reward shop and queues next_3 and
    // win_3. In chapter 4, special_4 comes before win_4 only from lock 4 in these cases. pass
    // becomes 1 in chapter 3 and 2 in chapter 4 with either lock. Chapter 5 has no closing nodes,
    // so D simply refills slot 1.
    const Case cases[] = {
        {1, 2, {"A", "rewardshop_1", "C", "next_1", "D", "E"}, 0},
        {2, 6, {"A", "rewardshop_2", "C", "next_2", "D", "E"}, 0},
        {3, 2, {"A", "win_3", "C", "D", "E"}, 1},
        {3, 3, {"A", "rewardshop_3", "C", "next_3", "win_3", "D", "E"}, 1},
        {4, 3, {"A", "win_4", "C", "D", "E"}, 2},
        {4, 4, {"A", "special_4", "C", "win_4", "D", "E"}, 2},
        {5, 6, {"A", "D", "C", "E"}, 0},
    };
    // The trace number joins both inputs: 32 stands for chapter 3 with lock 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter * 10 + c.lock);
        G().SceneData->scene = c.chapter;
        G().PlayerData->difficultyLock = c.lock;
        G().CurGameRoundData->pass = 0;
        SetQueue({"A", "boss_x", "C", "D", "E"});
        FileMgr::CurLevel1Change(1, true);
        EXPECT_EQ(Types(), c.after);
        EXPECT_EQ(G().CurGameRoundData->pass, c.pass);
    }
    // Taking the reward shop of chapter 1 later brings the chapter exit forward.
    G().SceneData->scene = 1;
    // The first call leaves A, rewardshop_1, C, next_1, D, E. The second takes slot 1, and next_1
    // moves from position 3 into it.
    SetQueue({"A", "boss_x", "C", "D", "E"});
    FileMgr::CurLevel1Change(1, true);
    FileMgr::CurLevel1Change(1, false);
    EXPECT_EQ(Types(), (std::vector<std::string>{"A", "next_1", "C", "D", "E"}));
}

// Only the taken slot changes; its neighbours keep their positions, so the cards a player sees do
// not jump about.
TEST_F(ChapterQueue, RefillKeepsOtherSlotsAndPullsTheBossWhenStaminaIsGone) {
    struct Case {
        float tili;
        std::vector<std::string> before;
        int slot;
        std::vector<std::string> after;
    };
    // With stamina 5, taking slot 0 of A to E moves D, the node at index 3, into slot 0. With
    // stamina 0 the search goes past D and E to boss_1 at index 5, which lands in the taken slot
    // while D and E stay in line.
    const Case cases[] = {
        {5, {"A", "B", "C", "D", "E"}, 0, {"D", "B", "C", "E"}},
        {0, {"A", "B", "C", "D", "E", "boss_1"}, 1, {"A", "boss_1", "C", "D", "E"}},
        {0.5f, {"A", "B", "C", "D", "E"}, 0, {"D", "B", "C", "E"}},  // no boss: the ordinary refill
        {5, {"A", "B"}, 1, {"A"}},                                 // nothing waits behind the slots
        {5, {"A", "B", "C", "D"}, 7, {"A", "B", "D", "C"}},        // a slot beyond the queue: to the end
    };
    for (const Case& c : cases) {
        G().SceneData->Tili = c.tili;
        SetQueue(c.before);
        FileMgr::CurLevel1Change(c.slot, false);
        EXPECT_EQ(Types(), c.after) << c.before.size() << " slot " << c.slot;
    }
    // The special changes the number of slots: 3 - 2 = 1. The queue holds a single node here, so
    // taking it leaves nothing to refill with.
    AddSpecial("q_minus", "qitu", -2);
    Bag().curSkills = {AddSkill("narrow", "q_minus")};  // one slot shown
    SetQueue({"only"});
    FileMgr::CurLevel1Change(0, false);
    EXPECT_TRUE(Queue().empty());
    FileMgr::CurLevel1Change(0, false);  // an empty queue: nothing
}

// NextLevel gets no slot from its caller; it reads curSceneId from the map. Without a map, or with
// -1 for no choice, the queue must stay whole.
TEST_F(ChapterQueue, NextLevelTakesTheMapsRecordedSlot) {
    SetQueue({"A", "B", "C", "D"});
    FileMgr::NextLevel(false);  // no map: nothing
    EXPECT_EQ(Queue().size(), 4u);
    PlugMap();
    map.curSceneId = -1;
    FileMgr::NextLevel(false);
    EXPECT_EQ(Queue().size(), 4u);
    // C in slot 2 is taken and D, waiting at index 3, moves into its place.
    map.curSceneId = 2;
    FileMgr::NextLevel(false);
    EXPECT_EQ(Types(), (std::vector<std::string>{"A", "B", "D"}));
}

// The number of copies is drawn from min up to but not including max, except that equal bounds
// give exactly that number. So 2, 2 gives two copies, 0, 1 gives none and 1, 3 gives one or two.
TEST_F(ChapterQueue, PoolCopiesFollowMinAndMaxAndRestLeavesAtHighDifficulty) {
    SceneData& row = Chapter(1, {Entry("shop_1", 2, 2, 0), Entry("next_1", 0, 1, 0), Entry("rest_1", 1, 1, 0),
                                 Entry("common_1", 1, 3, 0), Entry("win_1", 0, 0, 0)});
    G().SceneData->scene = 1;
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<SceneData2> pool = FileMgr::GetScenesByEvent(row.Event);
        auto count = [&](const char* roll) {
            return std::count_if(pool.begin(), pool.end(), [&](const SceneData2& e) { return e.Roll == roll; });
        };
        EXPECT_EQ(count("shop_1"), 2);
        EXPECT_EQ(count("next_1"), 0);
        EXPECT_EQ(count("win_1"), 0);
        EXPECT_EQ(count("rest_1"), 1);
        EXPECT_GE(count("common_1"), 1);
        EXPECT_LE(count("common_1"), 2);
    }
    // Difficulty 4 still keeps the rest node; from 5 on it is dropped while the queue is built.
    for (const auto& [difficulty, rests] : {std::pair{4, 1}, std::pair{5, 0}, std::pair{6, 0}}) {
        G().PlayerData->difficulty = difficulty;
        const auto queue = FileMgr::GetcurLevelScene({Entry("rest_1", 1, 1, 0), Entry("shop_1", 1, 1, 0)});
        EXPECT_EQ(std::count_if(queue.begin(), queue.end(), [](const SceneGameData& n) { return n.type == "rest_1"; }),
                  rests)
            << difficulty;
    }
}

// post_2 and grave_2 have min and max 0, so the ordinary draw gives no copy of them. They enter
// the pool only through the talent gift7 and a death recorded for this chapter, with one copy
// apiece.
TEST_F(ChapterQueue, TalentAndGraveAddTheirEntriesOnce) {
    SceneData& row = Chapter(2, {Entry("shop_2", 1, 1, 0), Entry("post_2", 0, 0, 0), Entry("grave_2", 0, 0, 1)});
    G().SceneData->scene = 2;
    auto rolls = [&] {
        std::vector<std::string> r;
        for (const SceneData2& e : FileMgr::GetScenesByEvent(row.Event)) r.push_back(e.Roll);
        // The order of the pool is not under test, so it is sorted before comparing.
        std::sort(r.begin(), r.end());
        return r;
    };
    EXPECT_EQ(rolls(), std::vector<std::string>{"shop_2"});
    // Level 2 of the talent reaches chapter 2, and the death is stored under the chapter number as
    // key.
    G().GameGiftData->gifts["gift7"] = 2;
    G().PlayerData->DeadDatasCur[2] = DeadData{};
    EXPECT_EQ(rolls(), (std::vector<std::string>{"grave_2", "post_2", "shop_2"}));
    G().GameGiftData->gifts["gift7"] = 1;  // the talent reaches chapter 1 only
    G().PlayerData->DeadDatasCur.clear();
    // A death in chapter 1 must not put a grave into chapter 2.
    G().PlayerData->DeadDatasCur[1] = DeadData{};
    EXPECT_EQ(rolls(), std::vector<std::string>{"shop_2"});
}

// Rank is the earliest position a node may take: late has rank 4 and so must not appear among the
// first four. Neighbours are compared from position 3 on; the first three may repeat.
TEST_F(ChapterQueue, RanksHoldAndNoRollRepeatsFromPositionThree) {
    // Five rolls of rank 0, a pair of one roll, and one roll of rank 4.
    OrderedMap<int, std::vector<SceneData2>> base;
    for (const char* roll : {"a", "b", "c", "d", "e"}) base[0].push_back(Entry(roll, 1, 1, 0));
    base[0].push_back(Entry("p", 1, 1, 0));
    base[0].push_back(Entry("p", 1, 1, 0));
    base[4].push_back(Entry("late", 1, 1, 4));
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        // A fresh copy for every seed, so that nothing a call does to its buckets can reach the
        // next round.
        OrderedMap<int, std::vector<SceneData2>> buckets = base;
        const std::vector<SceneData2> order = FileMgr::GetRandomList(buckets);
        ASSERT_EQ(order.size(), 8u);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i].Roll == "late") {
                EXPECT_GE(i, 4u) << seed;
            }
            // A repeat from position 3 on only when nothing else is left.
            if (i >= 3 && order[i].Roll == order[i - 1].Roll) {
                // If position i repeats the roll before it, everything from i to the end must be
                // that same roll, which proves there was no other choice. The pair p, p may
                // therefore close the list but not stand in front of a different node.
                for (std::size_t k = i; k < order.size(); ++k) EXPECT_EQ(order[k].Roll, order[i].Roll) << seed;
            }
        }
    }
    // Only copies of one roll: from the 20th attempt the repeat is allowed.
    OrderedMap<int, std::vector<SceneData2>> same;
    // With a single roll, no draw could ever avoid a repeat, so a strict rule would never finish.
    // All five copies must still come out.
    for (int i = 0; i < 5; ++i) same[0].push_back(Entry("x", 1, 1, 0));
    EXPECT_EQ(FileMgr::GetRandomList(same).size(), 5u);
}

// Three calls walk from the start into chapter 1, then chapter 2, then past the last row. The
// result is false while a chapter was entered and true once there is none left.
TEST_F(ChapterQueue, NextSceneEntersChaptersAndReportsTheEnd) {
    // Three shops and one boss make the four nodes expected below; the stamina of 8 comes from the
    // row and replaces the 10 from SetUp.
    Chapter(1, {Entry("shop_1", 3, 3, 0), Entry("boss_1", 1, 1, 3)}, 8);
    Chapter(2, {Entry("shop_2", 4, 4, 0)}, 6);
    // Both marks start at 0 so that the test can see which call sets them: l_1 is set on leaving
    // chapter 1 and l_2 on leaving chapter 2.
    G().AchieveData->achieve = {{"l_1", 0}, {"l_2", 0}};
    G().SceneData->pray = 1;
    G().SceneData->prayNum = 3;
    EXPECT_FALSE(FileMgr::NextScene());
    EXPECT_EQ(G().SceneData->scene, 1);
    EXPECT_EQ(G().SceneData->bg, "bg1");
    EXPECT_FLOAT_EQ(G().SceneData->Tili, 8);
    EXPECT_EQ(Queue().size(), 4u);  // no map screen: nothing taken
    EXPECT_EQ(G().SceneData->pray, 0);
    EXPECT_EQ(G().SceneData->prayNum, 3);

    // From a chapter-exit card in slot 2: slot 2 of the new queue is taken.
    PlugMap();
    map.curSceneId = 2;
    EXPECT_FALSE(FileMgr::NextScene());
    EXPECT_EQ(*G().AchieveData->achieve.Get("l_1"), 1);
    // Chapter 2 brings four shops, and the one in slot 2 is taken at once, which leaves three.
    EXPECT_EQ(Queue().size(), 3u);
    EXPECT_FLOAT_EQ(G().SceneData->Tili, 6);

    engine::LogCapture log;
    EXPECT_TRUE(FileMgr::NextScene());
    EXPECT_TRUE(log.Contains("没有这个场景:scene_3"));
    // The chapter number moves on even though scene_3 has no row, and chapter 2 still counts as
    // finished.
    EXPECT_EQ(G().SceneData->scene, 3);
    EXPECT_EQ(*G().AchieveData->achieve.Get("l_2"), 1);
}
