/*
 * Checks how the game tells the time: when it follows the device and when the server, and what day
 * flags, week ranges and date texts make of it. A test scripts the server's answer with answerWith
 * before it calls startAsking, because requests already go out in the frames run there. The
 * device's clock and zone belong to the simulated game, so a test can jump by years.
 */
#include "data/DB.h"
#include "data/player/Track.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeServerMono.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/MyButton.h"
#include "platform/Host.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"
#include "support/StageTest.h"

namespace {

// The clock starts on Wednesday 2024-05-01 at noon.
class ClockTest : public StageTest {
protected:
    // The doubled braces are format escapes: "teatime" is sent as {"code": 1, "msg": "", "data":
    // "teatime"} with status 200.
    void answerWith(const std::string& text) {
        const std::string body = fmt::format(R"({{"code": 1, "msg": "", "data": "{}"}})", text);
        game.server().traffic.script({.path = "/common/time", .reply = ServerReply{200, body}});
    }
    void startAsking() {
        Node::create("Clock")->add<GTimeServerMono>();
        game.frames(5);
    }
    void setDeviceClock(DateTime time) { game.clock.setUtcSeconds(time.stamp()); }
    auto requests() { return game.server().traffic.requests("/common/time", "GET"); }
};

TEST_F(ClockTest, TheServersTimeHoldsInTheDevicesZoneWhateverTheDeviceClockDoes) {
    game.clock.setZoneOffset(8 * 3600);
    setDeviceClock({2020, 1, 1});
    *GTimeServer::TestDays = 1;
    // No server has answered yet, so the device counts: midnight UTC on 1 January, plus eight
    // hours of zone, plus the one test day.
    EXPECT_EQ(GTimeServer::Now(), DateTime(2020, 1, 2, 8));

    answerWith("2024-05-01 12:00:00");
    startAsking();
    setDeviceClock({2030, 1, 1});
    game.wait(30);
    // Noon UTC plus eight hours and the 30 seconds waited. Neither the device's jump to 2030 nor
    // the test day shows in it.
    EXPECT_EQ(GTimeServer::Now(), DateTime(2024, 5, 1, 20, 0, 30));
    EXPECT_EQ(GTimeServer::GetLocalTimeStamp() - GTimeServer::GetUtcTimeStamp(), 28'800);

    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].parameter("format"), "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(requests()[0].header("commonservicetoken"), Settings::current().serviceToken);

    DB::Track().CanUseLocalTime = true;
    EXPECT_EQ(GTimeServer::Now().year(), 2030);
}

TEST_F(ClockTest, AnAnswerThatIsNoDateIsAFailedAttempt) {
    answerWith("teatime");
    startAsking();
    EXPECT_FALSE(GTimeServer::IsServerTime());
    // A second request within the five frames shows that the unreadable date was not accepted as
    // an answer.
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ClockTest, AGatedButtonWorksOnceThePollHasReachedTheServer) {
    int taps = 0;
    place("<MyButton size='100' needServerTime='true'/>")->get<MyButton>()->onClick.add([&] { ++taps; });
    game.server().stop();
    startAsking();
    tapAt({0, 0});
    EXPECT_TRUE(Scene::find("StoryTip(Clone)"));
    game.wait(5);
    EXPECT_EQ(taps, 0);

    game.server().start();
    // Nothing here asks anew: the polling has gone on while the server was down, and a retry falls
    // within these 5.5 seconds.
    game.wait(5.5);
    tapAt({0, 0});
    EXPECT_EQ(taps, 1);
}

TEST_F(ClockTest, ADayFlagOutlastsARestartAndIsHandedOutOnceAroundMidnight) {
    EXPECT_TRUE(GTimeCycle::ins().getEverydayState("gift"));
    // Noon to midnight is 43,200 seconds, and the result is one more than that.
    EXPECT_EQ(GTimeCycle::ins().getSecondsToNextDay(), 43'201);
    restart();
    // Day 122 is 31 + 29 + 31 + 30 + 1, since 2024 is a leap year.
    EXPECT_EQ(Host::preferences().getString("KEY_GTimeCycle"), R"({"dayOfYear":122,"stateEveryday":["gift"]})");

    setDeviceClock({2024, 5, 1, 23, 59, 57});
    std::string answers;
    // The clock moves after each question, so they fall at 23:59:57, :58, :59, 00:00:00 and
    // 00:00:01. The fourth is the first one of the new day.
    for (int second = 0; second < 5; ++second, game.moveClock(1)) {
        answers += GTimeCycle::ins().getEverydayState("gift") ? 'Y' : 'n';
    }
    EXPECT_EQ(answers, "nnnYn");
}

TEST_F(ClockTest, TheServersDayIsAdoptedWithoutASecondResetAndABrokenRecordStartsAnew) {
    Host::preferences().setString("KEY_GTimeCycle", "{broken");
    EXPECT_TRUE(GTimeCycle::ins().getEverydayState("gift"));

    answerWith("2024-05-02 12:00:00");
    startAsking();
    // The flag was taken on the device's 1 May. The server's 2 May corrects the date and does not
    // hand it out again.
    EXPECT_FALSE(GTimeCycle::ins().getEverydayState("gift"));
}

TEST_F(ClockTest, WeekRangesWrapAndIncludeTheirLastDay) {
    // Sunday is 0, and the end is the midnight after the last day. "5,2" runs from Friday 26 to
    // Tuesday 30 April, so it ends on 05-01 and no longer holds Wednesday noon. "3,3" reaches to
    // the Wednesday a week later.
    const struct {
        const char *range, *start, *end;
        bool holdsNow;
    } cases[] = {{"1,5", "04-29", "05-04", true}, {"5,2", "04-26", "05-01", false}, {"6,0", "05-04", "05-06", false},
                 {"3,3", "05-01", "05-09", true}, {"2,1", "04-30", "05-07", true},  {"1,2,3", "01-01", "01-01", false}};
    for (const auto& [range, start, end, holdsNow] : cases) {
        SCOPED_TRACE(range);
        EXPECT_EQ(GTimeUtils::GetWeekDayRangeDateTime(range).start.format("MM-dd"), start);
        EXPECT_EQ(GTimeUtils::GetWeekDayRangeDateTime(range).end.format("MM-dd"), end);
        EXPECT_EQ(GTimeUtils::IsTimeBetweenWeekRange(range), holdsNow);
    }
}

TEST_F(ClockTest, DateTextsAndRangesAreRead) {
    const DateTime evening(2024, 3, 9, 18, 5, 7);
    EXPECT_EQ(DateTimeExtend::ToDateTime(DateTimeExtend::ToStringCustom(evening)), evening);
    EXPECT_EQ(DateTimeExtend::ToDateTime("2024/3/9 18:05:07"), evening);

    EXPECT_TRUE(GUtils::IsValidTime("2024/04/01-2024/05/01"));
    // The first range is refused although noon lies between its bounds, one written with a time of
    // day and one without.
    for (const char* range : {"2024/05/01 10:00:00-2024/05/03", "2024/04/01-2024/04/30", "2024/05/01", ""}) {
        EXPECT_FALSE(GUtils::IsValidTime(range)) << range;
    }
    // With true the end is returned, and as 3 May belongs to the range, that is the midnight after
    // it.
    EXPECT_EQ(GUtils::getTimestamp("2024/05/01-2024/05/03", true), DateTime(2024, 5, 4).stamp());
    EXPECT_EQ(GUtils::getTimestamp("soon", true), GTimeServer::GetLocalTimeStamp());

    // A range read before is held to the day as it is then, and a text that is no range is still no range.
    setDeviceClock({2024, 5, 2, 12});
    EXPECT_FALSE(GUtils::IsValidTime("2024/04/01-2024/05/01"));
    EXPECT_EQ(GUtils::getTimestamp("2024/05/01-2024/05/03", false), DateTime(2024, 5, 1).stamp());
    EXPECT_EQ(GUtils::getTimestamp("soon", true), GTimeServer::GetLocalTimeStamp());
}

}  // namespace
