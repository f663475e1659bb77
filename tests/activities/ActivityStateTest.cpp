/*
 * Checks the state rules that activities inherit from `ActivityManagerBase`, using a subclass that
 * reads its periods from a plain list and counts what the base asks of it. The fixture gets the
 * server time and takes `now` from it; the tests lay periods around `now`, move the clock and ask
 * for the state. The rule behind most of it is that an ended period stays `Ending` until its end
 * has been handled, and that another starts only after that.
 */
#include "activities/ActivityManagerBase.h"
#include "framework/time/GTimeServer.h"
#include "server/LocalServer.h"
#include "support/BareTest.h"

namespace {

// An activity with two configured periods, a log of what the base asked of it, and simulated opponents.
class Drill : public ActivityManagerBase<Drill> {
public:
    struct Period {
        int id;
        int64_t start, end;
    };
    std::vector<Period> periods;
    ActivityDataBase data;
    std::vector<int> aiHours;
    int starts = 0, endings = 0, duringPops = 0, newStarts = 0;
    ActivityState noServerTimeState = ActivityState::NoStart;
    bool throwOnConfig = false;

    void setup() override {
        ActivityManagerBase::setup();
        // The notice arrives a little after the start itself, so the tests wait before they read
        // this count.
        NewActivityStart.add({this, [this] { ++newStarts; }});
    }
    void SetState(ActivityState state) override { data.state = state; }

protected:
    // The comma counts the call first and then returns true.
    bool DuringPop(bool, const Callback<>&) override { return ++duringPops, true; }
    // Handles the end as the level passes do: at once, ending in `NoStart`.
    bool EndingPop(bool, const Callback<>&) override {
        ++endings;
        // Clearing the record drops the stored period and its `Ending` mark, which makes room for
        // the next open period.
        data = {};
        return false;
    }
    int64_t GetStartTime() override { return data.startTime; }
    int64_t GetEndTime() override { return data.endTime; }
    ActivityState GetNoServerTimeState() override { return noServerTimeState; }
    void SetLastRefreshTime(int64_t stamp) override { data.aiLastRefreshTime = stamp; }
    int64_t GetLastRefreshTime() override { return data.aiLastRefreshTime; }
    int GetActivityPeriods() override { return data.period; }
    void SetActivityConfig(int) override {
        if (throwOnConfig) throw std::runtime_error("no row for the period");
    }
    ActivityState GetState() override { return data.state; }
    void ActivityStart(int period) override {
        ++starts;
        const Period& row = find(period);
        // Starts from an empty record, so the state and catch-up time of the former period do not
        // carry over.
        data = {};
        data.period = row.id;
        data.startTime = row.start;
        data.endTime = row.end;
    }
    // It is not enough that some period is open: it must be the stored one. With period 1 stored
    // and period 2 open this is false, which is how period 1 comes to its end.
    bool JudgeDuring() override {
        const Period* row = open(GTimeServer::GetLocalTimeStamp());
        return row && row->id == data.period;
    }
    // Returns the open period's id, or -1 when none is open. The length is cut to whole days, so a
    // period of 100 seconds gives 0.
    int JudgeStartActivity(int& durDays) override {
        const Period* row = open(GTimeServer::GetLocalTimeStamp());
        durDays = row ? static_cast<int>((row->end - row->start) / 86'400) : 0;
        return row ? row->id : -1;
    }
    // Catching up counts from the period's start and not from now, so an activity met late has
    // hours to make up at once.
    void InitAIData() override { data.aiLastRefreshTime = data.startTime; }
    void RefreshAIData(int hours, int) override { aiHours.push_back(hours); }

private:
    const Period& find(int id) const {
        for (const Period& row : periods) {
            if (row.id == id) return row;
        }
        throw std::runtime_error("no such period");
    }
    const Period* open(int64_t now) const {
        for (const Period& row : periods) {
            // Both ends belong to the period: [now, now + 100] is still open at now + 100. Where
            // rows overlap, the first in the list wins.
            if (row.start <= now && now <= row.end) return &row;
        }
        return nullptr;
    }
};

class ActivityState_ : public BareTest {
protected:
    void SetUp() override {
        BareTest::SetUp();
        // The server's answer has to arrive before `now` is read, or the periods would be laid
        // around another clock.
        GTimeServer::GetServerTime();
        game.waitUntil(GTimeServer::IsServerTime);
        now = GTimeServer::GetLocalTimeStamp();
    }
    Drill& drill() { return Drill::ins(); }
    // Two periods back to back: [now, now + 100] and [now + 101, now + 1000].
    void twoPeriods() { drill().periods = {{1, now, now + 100}, {2, now + 101, now + 1000}}; }

    int64_t now = 0;
};

TEST_F(ActivityState_, APeriodRunsThroughItsEndSecondAndTheNextStartsOnlyAfterTheEndHandling) {
    twoPeriods();
    EXPECT_EQ(drill().refresh(false), ActivityState::During);
    EXPECT_EQ(drill().starts, 1);
    EXPECT_EQ(drill().duringPops, 1);
    EXPECT_EQ(drill().newStarts, 0);
    game.wait(0.1);
    EXPECT_EQ(drill().newStarts, 1);

    // Takes off the time that the wait above has used, so the clock lands on now + 100 exactly.
    game.moveClock(100 - (GTimeServer::GetLocalTimeStamp() - now));
    EXPECT_EQ(drill().GetActivityState(), ActivityState::During) << "the end second still runs";
    // Nothing is left in the end second, and the two seconds that a countdown otherwise adds are
    // not added to that.
    EXPECT_EQ(drill().GetActivityEndTime(), 0);

    // Period 2 is open now, but the ended one keeps answering `Ending` until its end has been handled.
    game.moveClock(2);
    // The clock is at now + 102, inside period 2. Asking twice shows that a question alone does
    // not handle the end.
    EXPECT_EQ(drill().GetActivityState(), ActivityState::Ending);
    EXPECT_EQ(drill().GetActivityState(), ActivityState::Ending);
    EXPECT_EQ(drill().data.period, 1);
    EXPECT_EQ(drill().starts, 1);

    // `refresh` reports the state it met, though it has already handled the end when it returns.
    EXPECT_EQ(drill().refresh(false), ActivityState::Ending);
    EXPECT_EQ(drill().endings, 1);
    EXPECT_EQ(drill().GetActivityState(), ActivityState::During);
    EXPECT_EQ(drill().data.period, 2);
    EXPECT_EQ(drill().starts, 2);
}

TEST_F(ActivityState_, APeriodThatClosesEarlyEndsBeforeAnotherOpenOneMayStart) {
    twoPeriods();
    drill().refresh(false);
    // The running period's row now ends earlier, and period 2 is open in its place.
    drill().periods = {{2, now - 10, now + 1000}};
    EXPECT_EQ(drill().GetActivityState(), ActivityState::Ending);
    EXPECT_EQ(drill().data.period, 1);

    ActivityManagers::RefreshEnding();
    EXPECT_EQ(drill().endings, 1);
    EXPECT_EQ(drill().GetActivityState(), ActivityState::During);
    EXPECT_EQ(drill().data.period, 2);
    EXPECT_EQ(drill().duringPops, 1) << "handling the ends pops no running activity";
}

TEST_F(ActivityState_, TheOpponentsCatchUpByWholeHoursAndTheCatchUpTimeMovesToNow) {
    drill().periods = {{1, now - 3 * 3600 - 5, now + 10 * 3600}};
    drill().refresh(false);
    game.moveClock(1);
    drill().GetActivityState();
    game.moveClock(600);
    drill().GetActivityState();
    // The period began 3 * 3600 + 5 = 10,805 seconds ago, which makes 3 whole hours. The next
    // catch-up spans 601 seconds at most, so it passes 0 hours but still moves the time to now.
    EXPECT_EQ(drill().aiHours, (std::vector<int>{3, 0}));
    EXPECT_EQ(drill().data.aiLastRefreshTime, GTimeServer::GetLocalTimeStamp());

    // The clock has moved 1 + 600 seconds since the start: 36,000 - 601 + 2 = 35,401.
    EXPECT_EQ(drill().GetActivityEndTime(), 10 * 3600 - 601 + 2) << "countdowns read two seconds more";
}

TEST_F(ActivityState_, WithoutServerTimeTheFallbackIsReportedAndNothingStartsOrEnds) {
    // The stored period is over and another is open, so with server time one would end and the
    // other start.
    drill().periods = {{1, now - 100, now - 1}, {2, now, now + 100}};
    drill().data = {.startTime = now - 100, .endTime = now - 1, .period = 1, .state = ActivityState::Ending};
    drill().noServerTimeState = ActivityState::During;
    game.server().stop();
    // `SetUp` had already obtained the server time, so it has to be asked for again, with the
    // server stopped, to lose it.
    GTimeServer::GetServerTime(0);
    game.frames(2);
    ASSERT_FALSE(GTimeServer::IsServerTime());

    EXPECT_EQ(drill().refresh(false), ActivityState::During);
    EXPECT_EQ(drill().data.state, ActivityState::During) << "a stored end is set back to running";
    EXPECT_EQ(drill().starts, 0);
    EXPECT_EQ(drill().endings, 0);
}

TEST_F(ActivityState_, NoOpenPeriodLeavesItUnstartedAndAFailureInsideIsLoggedAndSwallowed) {
    drill().periods = {{1, now + 10, now + 100}};
    EXPECT_EQ(drill().refresh(false), ActivityState::NoStart);
    EXPECT_EQ(drill().GetActivityEndTime(), 0);
    game.wait(0.1);
    EXPECT_EQ(drill().newStarts, 0);

    // Makes `SetActivityConfig` throw inside `refresh`, which must still return a state and log
    // the error once.
    drill().throwOnConfig = true;
    EXPECT_EQ(drill().refresh(false), ActivityState::NoStart);
    EXPECT_EQ(Log::count("ActivityManagerBase refresh error: no row for the period"), 1);
}

}  // namespace
