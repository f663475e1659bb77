/*
 * Checks the order and the lifetime of callbacks: listeners on the event bus, delays, ticks and
 * updates in the timer, real-time alerts and the set-up of singletons. Callbacks made by note
 * append a letter to one shared string, so comparing that string checks which ran, how often and
 * in what order. Bus and timer are singletons, reached through ins(), and they move on when a test
 * emits an event or runs frames.
 */
#include "framework/events/ActionExtend.h"
#include "framework/events/EEvent.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/time/GTimer.h"
#include "framework/time/GTimerMono.h"
#include "framework/time/TimeManager.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/core/FrameTime.h"
#include "platform/storage/Preferences.h"
#include "support/BareTest.h"

using testing::ElementsAre;

namespace {

// Counts its calls as a callback target. It derives from Object so that a callback can name it as
// owner and notice when it is gone.
struct Counter : Object {
    void count() { ++calls; }
    int calls = 0;
};

class EventTest : public BareTest {
protected:
    // The letter is captured by value and the fixture by pointer, so the callback may outlive this
    // call but not the test.
    Callback<> note(char letter) {
        return [this, letter] { heard += letter; };
    }

    std::string heard;
    static constexpr EEventName key = EEventName::PassGet;
};

TEST_F(EventTest, ListenersRunNewestFirstAndOnceEachWhileTheListChanges) {
    EEvent& bus = EEvent::ins();
    // Kept in a variable because Off needs the same callback that was subscribed.
    const Callback<> removed = note('b');
    bus.On(key, note('a'));
    bus.On(key, removed);
    bus.On(key, [&] {
        heard += 'c';
        bus.Off(key, removed);
        bus.On(key, note('x'));
    });
    bus.On(key, note('d'));

    bus.Emit(key);
    // 'c' takes 'b' out before its turn comes, and 'x', added during the same Emit, is not heard
    // in it.
    EXPECT_EQ(heard, "dca");
}

TEST_F(EventTest, AMethodIsSubscribedOnceAndNotCalledAfterItsOwnerIsGone) {
    auto counter = std::make_unique<Counter>();
    EEvent::ins().On(key, {counter.get(), &Counter::count});
    EEvent::ins().On(key, {counter.get(), &Counter::count});
    EEvent::ins().Emit(key);
    EEvent::ins().Off(key, {counter.get(), &Counter::count});
    EEvent::ins().Emit(key);
    // One call covers both halves: the double subscription counted once in the first Emit, and Off
    // left nothing for the second.
    EXPECT_EQ(counter->calls, 1);

    // This callback has an owner but touches only the fixture, so a wrong call after the reset
    // would show as 'x' and not as a crash.
    EEvent::ins().On(key, {counter.get(), [this] { heard += 'x'; }});
    counter.reset();
    EEvent::ins().Emit(key);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(Log::count("InvokeSafe: act.target is 'null'"), 1);
}

TEST_F(EventTest, ListenersOfOwnersThatAreGoneGiveWayToNewOnes) {
    for (int opening = 0; opening < 3; ++opening) {
        // Each screen dies at the end of its turn and leaves a listener without an owner behind.
        const auto screen = std::make_unique<Counter>();
        EEvent::ins().On(key, {screen.get(), &Counter::count});
    }
    Counter shown;
    EEvent::ins().On(key, {&shown, &Counter::count});
    EEvent::ins().Emit(key);
    EXPECT_EQ(shown.calls, 1);
    // No complaint is logged, so the dead listeners were already gone before Emit and not merely
    // skipped by it.
    EXPECT_EQ(Log::count("InvokeSafe: act.target is 'null'"), 0);
}

TEST_F(EventTest, AListenerThatFailsOrDoesNotFitLeavesTheOthersAlone) {
    Counter row;
    // Subscribed first and so run last, after the three that fail. It also shows that a literal
    // fits a const std::string& and a Counter* fits a const Counter*.
    EEvent::ins().On(key, [&](int slot, const std::string& cost, const Counter* pointer) {
        heard = fmt::format("{} {} {}", slot, cost, pointer == &row);
    });
    EEvent::ins().On(key, [](int, std::string, Counter*) { checked::fail("broken listener"); });
    // The event carries an int, which is not converted to float: the listener is reported and its
    // body does not run.
    EEvent::ins().On(key, [](float, std::string, Counter*) { ADD_FAILURE(); });
    EEvent::ins().On(key, [] { ADD_FAILURE(); });
    for (const char* failure : {"broken listener", "takes float", "0 parameters"}) expectFailure(failure);

    EEvent::ins().Emit(key, 3, "CostGem", &row);
    EXPECT_EQ(heard, "3 CostGem true");
}

TEST_F(EventTest, APassVisitsEachEntryOnceOldestFirstWhileCallbacksChangeTheLists) {
    GTimer& timer = GTimer::ins();
    const Callback<> removed = note('x');
    // All four delays are due in the first pass. While it runs, 'a' adds two entries and removes
    // one that has not had its turn.
    timer.addDelay(
        [&] {
            heard += 'a';
            timer.addDelay(note('e'), 0.001f);
            timer.addTick(note('d'), 0.001f, "", 1);
            timer.removeDelay(removed);
        },
        0.01f);
    timer.addDelay(note('b'), 0.01f);
    timer.addDelay(removed, 0.01f);
    timer.addDelay(note('c'), 0.01f);

    game.frames();
    // The new tick 'd' still runs in this pass, while the new delay 'e' waits for a later one,
    // although both ask for the same 0.001 seconds.
    EXPECT_EQ(heard, "abcd");
    game.frames(3);
    EXPECT_EQ(heard, "abcde");
}

TEST_F(EventTest, DelaysFollowTheirRules) {
    GTimer& timer = GTimer::ins();
    timer.addDelay(note('0'), 0);
    timer.addDelay(note('x'), -1);
    ActionExtend::InvokeSafeInMain(note('m'));
    // A delay of 0 runs inside the call, a negative one does not run at all, and 'm' is held back
    // until frames pass.
    EXPECT_EQ(heard, "0");

    const Callback<> tick = note('f');
    timer.addDelay(tick, 1);
    timer.addDelay(tick, 1);
    timer.addDelayForceExecute(tick, 1);
    timer.removeDelay(tick);
    game.wait(2);
    // Three requests for the same callback and one removal leave a single 'f'.
    EXPECT_EQ(heard, "0mf");

    timer.addFrameDelay(note('2'), 2);
    timer.addFrameDelay(note('1'), 0);
    timer.addUpdate(note('x'));
    timer.clear();
    game.frames(2);
    // Both frame delays come through clear() while the update 'x' does not. The shorter delay runs
    // first, though it was asked for second.
    EXPECT_EQ(heard, "0mf12");
}

TEST_F(EventTest, TicksCountDownAndDoNotCatchUp) {
    Counter counter;
    GTimer::ins().addTick({&counter, &Counter::count}, 1, "first", 3);
    GTimer::ins().addTick({&counter, &Counter::count}, 0.1f, "second");
    EXPECT_EQ(Log::count("addTick repeat: second"), 1);

    // One long frame covers two whole intervals of the tick, yet gives one call.
    Engine::frame(2.5f);
    EXPECT_EQ(counter.calls, 1);
    game.wait(5);
    // The total stops at the repeat count of 3. Had the refused 0.1 second tick been accepted,
    // there would be far more.
    EXPECT_EQ(counter.calls, 3);
}

TEST_F(EventTest, AFailingUpdateIsDroppedAndATimerMayBeDestroyedByItsOwnCallback) {
    expectFailure("broken tag:mood");
    GTimer::ins().addUpdate([this] { heard += 'a', checked::fail("broken"); }, "mood");
    // Three frames give one 'a': the update leaves the list when it first fails.
    game.frames(3);

    auto own = std::make_unique<GTimer>();
    own->setup();
    // The callback destroys the timer whose update() is still running, so that pass must end
    // without reaching 'x'.
    own->addUpdate([&] { own.reset(); });
    own->addUpdate(note('x'));
    own->update();
    EXPECT_EQ(heard, "a");
}

TEST_F(EventTest, HooksReportTheTimeAwayOnceAndRunToTheEndOnQuit) {
    expectFailure("broken hook");
    std::vector<float> away;
    GTimer::ins().onPauseResume.add([](float) { checked::fail("broken hook"); });
    GTimer::ins().onPauseResume.add([&](float seconds) { away.push_back(seconds); });
    GTimer::ins().onQuit.add(note('q'));
    GTimer::ins().onDestryoy.add(note('d'));

    game.pause(300);
    game.moveClock(50);
    // A second resume without a pause before it must not report the 50 seconds as time away.
    Engine::pause(false);
    EXPECT_THAT(away, ElementsAre(300));

    game.restart();
    EXPECT_EQ(heard, "qd");
    // Noon plus 300 seconds of pause plus 50 seconds of moved clock.
    EXPECT_EQ(Host::preferences().getString("OFFLINE_TIME"), "2024-05-01 12:05:50");
}

TEST_F(EventTest, AlertsRunInRealTimeAndTheNewestOfEqualOnesFirst) {
    auto& alerts = Velmo::Time::TimeManager::Instance();
    // With game time standing still, an alert that counted scaled time would never come due.
    FrameTime::setScale(0);
    alerts.SetupAlert(0.8f, note('a'));
    alerts.SetupAlert(0.8f, note('b'));
    alerts.CancelAlert(alerts.SetupAlert(0.5f, note('x')));
    // A moment already past leaves no alert to cancel: the result is 0, and the callback still
    // runs.
    EXPECT_EQ(alerts.SetupAlertUTC(game.clock.utcSeconds() - 10, note('p')), 0);

    game.wait(0.7);
    EXPECT_EQ(heard, "p");
    game.wait(0.2);
    EXPECT_EQ(heard, "pba");
}

struct SelfSeeking : GSingleton<SelfSeeking> {
    // Calls ins() from within its own set-up. If the instance were not published by then, this
    // would start making another one.
    void setup() override { seen.push_back(&ins()); }
    std::vector<SelfSeeking*> seen;
};

struct Resident : Velmo::Singleton::MonoSingleton<Resident> {
    void Init() override { isInitialised = true; }
    bool isInitialised = false;
};

TEST_F(EventTest, SingletonsArePublishedBeforeTheirSetUpAndComeBackAfterTheirEnd) {
    EXPECT_THAT(SelfSeeking::ins().seen, ElementsAre(&SelfSeeking::ins()));

    const Ref<Resident> first = &Resident::Instance();
    // The copy added by hand is not initialised, so the first instance stays the valid one.
    EXPECT_FALSE(Node::create("Second")->add<Resident>()->isInitialised);
    EXPECT_EQ(Log::count("Singleton duplicated class:Resident"), 1);

    Resident::Root()->destroy();
    // The frame lets the destruction take effect; after it the Ref reads as empty, and Instance()
    // builds both root and component again.
    game.frames();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Resident::Instance().isInitialised);
    EXPECT_EQ(Resident::Instance().node()->path(), "SingletonRoot/Resident");
}

}  // namespace
