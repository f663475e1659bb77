/*
 * Drives the task counters through their whole life: rows of a replaced table are registered for a
 * board, reports from play or from direct check calls raise them, and claims freeze them. A
 * counter is found again by the key that registering returns, made of the board's number and the
 * row's id. Further tests cover when counters are written to the preferences, how a day's tasks
 * are drawn and sorted, and what a report costs. The table is replaced in the fixture's
 * constructor, so it is in place before a test calls start.
 */
#include <algorithm>
#include <ctime>

#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "board/BoardTest.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/modules/activities/TaskEvent.h"
#include "enums/OrderType.h"
#include "platform/core/Random.h"
#include "support/Sanitizers.h"

using namespace item;
using enum TaskEventType;

namespace {

constexpr const char* dailyKey = "TaskEvent.datas.DailyEvent";

// Rows of the daily events' counters: 1 merges, 2 holds wheat, 3 counts gold gained, 4 orders on any board, and
// 5 holds one of two breads drawn by level.
class TaskEventTest : public BoardTest {
protected:
    TaskEventTest() {
        TestTables::replace("cf_taskEvent", R"({
            "1": {"id": 1, "nameEnum": 1, "type": 5, "needCountRange": "3|3"},
            "2": {"id": 2, "nameEnum": 1, "type": 4, "needCountRange": "2", "productId": 1001},
            "3": {"id": 3, "nameEnum": 1, "type": 1, "itemType": 1, "needCountRange": "10"},
            "4": {"id": 4, "nameEnum": 1, "type": 3, "needCountRange": "2"},
            "5": {"id": 5, "nameEnum": 1, "type": 4, "needCountRange": "1", "productRandomIds": "99,1001,1021"},
            "6": {"id": 6, "nameEnum": 1, "type": 8, "needCountRange": "1"},
            "7": {"id": 7, "nameEnum": 1, "type": 3, "needCountRange": "1"},
            "8": {"id": 8, "nameEnum": 1, "type": 12, "needCountRange": "1"}})");
    }

    static TaskEventManager& tasks() { return TaskEventManager::ins(); }
    static TaskEventManager::Record record(const std::string& key) {
        return tasks().getData(TaskEventName::DailyEvent, key);
    }
    // Reads the written text and not the live record, so a test can tell whether a change has been
    // saved yet.
    static std::string stored() { return Host::preferences().getString(dailyKey); }
};

TEST_F(TaskEventTest, GoalsAreDrawnFromTheRangeAndRoundedDown) {
    start();
    struct Case {
        const char* range;
        int least, most;
    };
    // Goals drawn from a range are rounded down by size: 120 to 129 gives 120, and 1234 gives
    // 1200. A single number is taken as it is, an empty text means 1, and a reversed range such as
    // 7|2 still draws from 2 to 7.
    for (const auto& [range, least, most] :
         {Case{"", 1, 1}, Case{"5|5", 5, 5}, Case{"150|150", 150, 150}, Case{"1234|1234", 1200, 1200},
          Case{"1234", 1234, 1234}, Case{"120|129", 120, 120}, Case{"7|2", 2, 7}}) {
        cf_taskEvent row;
        row.needCountRange = range;
        // The goal is random, so it is drawn repeatedly to give a value outside the bounds a
        // chance to show.
        for (int draw = 0; draw < 20; ++draw) {
            const int goal = TaskEventData::getNeedCount(row);
            EXPECT_GE(goal, least) << range;
            EXPECT_LE(goal, most) << range;
        }
    }
}

TEST_F(TaskEventTest, MergesCountUpToTheGoalAndAClaimFreezesTheCounter) {
    start();
    EXPECT_EQ(tasks().registerById(1, BattleType::battle), "0_1");
    std::vector<int> heard;
    tasks().OnChangedTaskEvent.add({&board(), [&heard](TaskEventName, std::string, TaskEventManager::Record data) {
                                        heard.push_back(data->nowCount);
                                    }});
    for (int merge = 0; merge < 4; ++merge) {
        put(wheat, 0, 1);
        put(wheat, 0, 2);
        drag(0, 1, 0, 2);
        // Clears the merged product away, so that its cell is free for the next pair.
        board().productManager()->removeProduct(at(0, 2), false);
    }
    EXPECT_EQ(heard, (std::vector{1, 2, 3, 3})) << "a counter at its goal is still announced";

    tasks().setGotReward(TaskEventName::DailyEvent, "0_1");
    // A claimed counter neither counts nor announces: the list of heard values stays at four.
    tasks().check(MergeCount, 1, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_TRUE(record("0_1")->isGotReward);

    // Registering the row again starts it anew.
    EXPECT_EQ(tasks().registerById(1, BattleType::battle), "0_1");
    EXPECT_EQ(record("0_1")->nowCount, 0);
    EXPECT_FALSE(record("0_1")->isGotReward);
    // The row and board give the same key as before, so the new counter takes the old one's place
    // and does not join it.
    EXPECT_EQ(tasks().getAll(TaskEventName::DailyEvent).size(), 1u);
}

TEST_F(TaskEventTest, ReportsReachOnlyTheCountersThatWatchThem) {
    start();
    const std::string gold = tasks().registerById(3, BattleType::battle);
    const std::string mainOrders = tasks().registerById(7, BattleType::battle);
    const std::string anyOrders = tasks().registerById(4, BattleType::anyBattle);
    EXPECT_EQ(anyOrders, "-1_4");

    // The order is finished on another board, so it passes by the counter tied to the main board
    // and reaches the one registered for any board.
    tasks().check(FinishOrder, 1, 0, MyItemType::INVALID, BattleType::battleCopy5, OrderType::Order);
    EXPECT_EQ(record(mainOrders)->nowCount, 0);
    EXPECT_EQ(record(anyOrders)->nowCount, 1);

    DB::User().changeItem(MyItemType::Gold, 4, "test");
    DB::User().changeItem(MyItemType::Gold, -2, "test");
    EXPECT_EQ(record(gold)->nowCount, 4) << "spending is not gaining";
    // Taking back a sold item takes its price off the gains again, but never below nothing.
    DB::User().changeItem(MyItemType::Gold, -9, "RecallItem");
    // The gains stood at 4, and taking 9 back would leave -5, which is held at 0.
    EXPECT_EQ(record(gold)->nowCount, 0);

    // A row of a kind that counts nothing, or without a row, is refused with a word.
    EXPECT_EQ(tasks().registerById(8, BattleType::battle), "");
    EXPECT_EQ(tasks().registerById(77, BattleType::battle), "");
    // Starts as true so that the check below proves the lookup itself cleared it. A missing key
    // still yields a record to read, with a goal of 1, but the lookup adds no counter.
    bool has = true;
    const auto missing = tasks().getData(TaskEventName::DailyEvent, "0_77", has);
    EXPECT_FALSE(has);
    EXPECT_EQ(missing->needCount, 1);
    EXPECT_FALSE(tasks().getAll(TaskEventName::DailyEvent).contains("0_77"));
}

TEST_F(TaskEventTest, AHoldingGoalFollowsTheBoardAndTheDrawLeavesTheRowAlone) {
    start();
    put(wheat, 0, 1);
    put(wheat, 0, 2);
    put(wheat, 0, 3);
    const std::string key = tasks().registerById(2, BattleType::battle);
    EXPECT_EQ(record(key)->nowCount, 2) << "what the board holds already counts, up to the goal";
    EXPECT_TRUE(tasks().isProductNeed(BattleType::battle, wheat));
    EXPECT_FALSE(tasks().isProductNeed(BattleType::battle, egg));

    board().productManager()->removeProduct(at(0, 1), false);
    board().productManager()->removeProduct(at(0, 2), false);
    // Three wheat less two leaves 1, which shows that the board is counted afresh. Taking 2 off
    // the capped count of 2 would have given 0.
    EXPECT_EQ(record(key)->nowCount, 1);

    // The product is drawn for each registration: the table's row keeps none.
    DB::User().Level = 1;
    const std::string drawn = tasks().registerById(5, BattleType::battle);
    ASSERT_FALSE(drawn.empty());
    EXPECT_THAT(record(drawn)->productId, testing::AnyOf(wheat, egg));
    // A product written into the shared row would fix the draw for later registrations.
    EXPECT_EQ(DataCfg::cf_taskEvents().at(5).productId, 0);
    EXPECT_EQ(tasks().registerById(2, BattleType::battleCopy1), "") << "wheat is not an item of that board";
}

TEST_F(TaskEventTest, CountersAreWrittenAfterAQuietSpellAndAtOnceOnPause) {
    start();
    const std::string key = tasks().registerById(6, BattleType::battle);
    tasks().delaySaveData();
    const std::string before = stored();
    // Five reports at five-second steps cover 25 seconds without a write. By the end of the longer
    // wait, 26 seconds have passed since the last report and the write has happened.
    for (int tap = 0; tap < 5; ++tap) {
        tasks().check(CreateCount, 1, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
        game.wait(5);
        EXPECT_EQ(stored(), before) << "each report puts the write off";
    }
    game.wait(21);
    EXPECT_NE(stored(), before);

    tasks().registerById(1, BattleType::battle);
    tasks().check(MergeCount, 2, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
    game.pause(1);
    EXPECT_NE(stored().find("\"nowCount\":2"), std::string::npos) << stored();

    // A counter raised just before a kill outside the pause is still there after the restart, since quitting
    // writes it.
    tasks().check(MergeCount, 1, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
    // The counter stood at 2 when the pause wrote it, and the last report made it 3. Finding 3
    // after the restart means that quitting wrote it again.
    game.restart();
    EXPECT_EQ(record("0_1")->nowCount, 3);
}

TEST_F(TaskEventTest, TheDrawTakesDifferentKindsFirstAndNeverAnIdTwice) {
    start();
    TestTables::patch("cf_taskEvent", R"({"11": {"id": 11, "nameEnum": 1, "type": 5},
        "12": {"id": 12, "nameEnum": 1, "type": 5}, "13": {"id": 13, "nameEnum": 1, "type": 3},
        "14": {"id": 14, "nameEnum": 1, "type": 8}, "15": {"id": 15, "nameEnum": 1, "type": 5}})");
    cf_dailyEventLib row;
    row.taskEventCount = 3;
    for (int draw = 0; draw < 30; ++draw) {
        // Rows 11 and 12 share a kind while 13 and 14 have one each, so three picks of different
        // kinds must be 13, 14 and either of the first two.
        row.taskEventIds = "11|12|13|14";
        std::vector<int> picks = TaskEventUtils::getRandomTaskEvents(row);
        std::ranges::sort(picks);
        ASSERT_EQ(picks.size(), 3u);
        EXPECT_EQ(picks[1], 13);
        EXPECT_EQ(picks[2], 14);

        // Only two kinds are on offer for three picks, so one kind has to come twice, though with
        // a different id.
        row.taskEventIds = "11|12|15|13";
        picks = TaskEventUtils::getRandomTaskEvents(row);
        std::ranges::sort(picks);
        // Finds only neighbouring duplicates, hence the sort before it. It returns the leftover
        // tail and does not shrink the vector, so the size check below still sees all the picks.
        EXPECT_EQ(std::ranges::unique(picks).size(), 0u);
        EXPECT_EQ(picks.size(), 3u);
    }
    row.taskEventIds = "11|12";
    // With fewer ids than picks wanted, all of them come back, in the order listed.
    EXPECT_EQ(TaskEventUtils::getRandomTaskEvents(row), (std::vector{11, 12}));
    row.taskEventIds = "";
    EXPECT_TRUE(TaskEventUtils::getRandomTaskEvents(row).empty());

    // Claimed tasks sort last, the furthest open one first.
    const std::string merges = tasks().registerById(11, BattleType::battle);
    const std::string orders = tasks().registerById(13, BattleType::battle);
    // Row 13 names no range, so its goal is 1 and this fills it. Once claimed, it still sorts
    // behind the open merge counter, which stands at 0.
    tasks().setData(TaskEventName::DailyEvent, orders, 1, false);
    tasks().setGotReward(TaskEventName::DailyEvent, orders);
    const auto sorted = TaskEventUtils::getSortDatas(TaskEventName::DailyEvent, {orders, merges});
    EXPECT_EQ(sorted.front()->key, merges);
    EXPECT_EQ(sorted.back()->key, orders);
}

}  // namespace

namespace {

// Each merge reports to every counter; with ten of them running it must stay far below a frame's slack.
TEST_F(TaskEventTest, AMergeWithTenRunningCountersCostsUnderATenthOfAMillisecond) {
    start();
    // Processor time of this thread, the quickest of five rounds, so that a busy machine does not count.
    const auto timeMerges = [] {
        constexpr int merges = 2000;
        const auto threadMicroseconds = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
        };
        double quickest = 1e12;
        for (int round = 0; round < 5; ++round) {
            const double begin = threadMicroseconds();
            for (int merge = 0; merge < merges; ++merge) {
                tasks().check(MergeCount, 1, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
            }
            quickest = std::min(quickest, (threadMicroseconds() - begin) / merges);
        }
        return quickest;
    };
    // Measured before anything is registered, so that subtracting it leaves the cost of the
    // counters alone.
    const double idle = timeMerges();
    // The goal of row 21 is far above the 10000 merges of the five rounds, so that counter is
    // still counting in the last of them, unlike row 1, which is full after three.
    TestTables::patch("cf_taskEvent", R"({"21": {"id": 21, "nameEnum": 2, "type": 5, "needCountRange": "999999|999999"},
        "22": {"id": 22, "nameEnum": 2, "type": 8, "needCountRange": "5|5"}})");
    for (const int id : {1, 3, 4, 6, 7}) tasks().registerById(id, BattleType::battle);
    // The board is part of the key, so the same five rows give five more counters and do not
    // replace the first ones.
    for (const int id : {1, 3, 4, 6, 7}) tasks().registerById(id, BattleType::battleCopy1);
    for (const int id : {21, 22}) tasks().registerById(id, BattleType::battle);
    ASSERT_GE(tasks().getAll(TaskEventName::DailyEvent).size() + tasks().getAll(TaskEventName::CreatorGet).size(), 10u);
    const double busy = timeMerges();
    std::cout << "a merge's report: " << idle << " us idle, " << busy << " us with counters\n";
    // The times are in microseconds, so 100 is a tenth of a millisecond; sanitizers slow the code
    // down and get ten times as much.
    EXPECT_LT(busy - idle, underSanitizers ? 1000.0 : 100.0);
}

}  // namespace
