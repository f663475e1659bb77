#include "data/modules/board/OrderEvent.h"
#include "data/records/OwedReward.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"
#include "orders/OrderFixture.h"
#include "orders/events/OrderEventManager.h"
#include "orders/events/OrderEventNews.h"
#include "orders/events/OrderEventUtils.h"
#include "server/LocalServer.h"

class EventDayTest : public OrderFixture {
protected:
    EventDayTest() {
        makeEveryDayRandom(1);
        TestTables::setConstants(R"({"orderEventStartDay": 2})");
        TestTables::patch("cfbt_orderEvent", R"({"1": {"sortDay": 4, "orderCount": 4, "scores": "10|6|3|0"}})");
        TestTables::patch("cfbt_reward", R"({"504": {"items": "2,7", "products": ""}})");
    }

    void skipDay() {
        for (const auto& card : cards()) card->leave();
        game.wait(1);
    }

    // `beforeRating` runs just before the day that ends the event.
    void playToEvaluation(const std::function<void()>& beforeRating = {}) {
        start();
        for (const char* announcement : {"grand reopening: 2", "grand reopening: 1"}) {
            skipDay();
            EXPECT_TRUE(player.reads(announcement));
            player.tap("OrderEventNewDay/closeBtn");
        }
        skipDay();
        EXPECT_TRUE(player.reads("Grand Reopening"));
        // The event's customers outlast a quit with its announcement open.
        game.restart();
        game.wait(1);
        ASSERT_EQ(cards().size(), 4u);
        for (int served = 0; served < 3; ++served) serve(cards().front());
        if (beforeRating) beforeRating();
        skipDay();
        player.waitFor("OrderEventEvaluate");
        game.wait(1);
    }
};

TEST_F(EventDayTest, AnEventIsAnnouncedRatedAndPaidOnce) {
    playToEvaluation();
    EXPECT_EQ(player.findAll("OrderEventEvaluate/star").size(), 4u);
    player.tap("OrderEventEvaluate/getBtn");
    game.wait(2);
    EXPECT_EQ(gems(), 107);
    EXPECT_EQ(day(), 5);
    EXPECT_EQ(DB::OrderEvent().NextEventId, 2);
    EXPECT_TRUE(player.sees("OrderEventNewDay"));
}

TEST_F(EventDayTest, QuittingAtTheEvaluationKeepsTheReward) {
    playToEvaluation();
    game.restart();
    game.wait(2);
    EXPECT_EQ(gems(), 107);
    EXPECT_EQ(day(), 5);
}

// The calendar books and pays the rating's reward as the event ends, before its dialog is asked for; gems that the
// server refuses stay owed, do not fly from the dialog, and are paid once when it answers.
TEST_F(EventDayTest, TheRatingIsPaidBeforeItsDialogAndRefusedGemsStayOwed) {
    std::vector<std::string> heard;
    const auto listen = [&] {
        OwedRewards::ins().Promised.add([&](const OwedReward& booked) { heard.push_back("booked " + booked.tag); });
        EEvent::ins().On(EEventName::OnOrderEventNews, Callback<const OrderEventNews&>([&](const OrderEventNews& news) {
                             if (news.kind == OrderEventNews::Kind::Evaluated) heard.push_back("rated");
                         }));
        game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    };
    playToEvaluation(listen);
    EXPECT_EQ(heard, (std::vector<std::string>{"booked orderEventReward", "rated"}));
    EXPECT_EQ(gems(), 100);
    player.tap("OrderEventEvaluate/getBtn");
    game.wait(0.3);
    EXPECT_FALSE(player.sees("RewardFly"));

    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(gems(), 107);
    game.restart();
    game.wait(2);
    EXPECT_EQ(gems(), 107);
}

TEST_F(EventDayTest, RandomEventsTakeTurnsAndDaysGoOnWithoutAny) {
    start();
    DB::Order().Day.Set(mainBoard, 50);
    DB::OrderEvent().ShowedRandomEventIds.Set({4, 5, 7, 8});
    EXPECT_EQ(OrderEventUtils::getEventId()->eventId, 6);
    DB::OrderEvent().ShowedRandomEventIds.Add(6);
    EXPECT_TRUE(OrderEventUtils::getEventId());
    EXPECT_EQ(DB::OrderEvent().ShowedRandomEventIds.Count(), 0);

    // With no event left to plan the day still opens with its number, and is an ordinary day.
    TestTables::replace("cfbt_orderEvent", "{}");
    DB::OrderEvent().DayCd = -1;
    DB::OrderEvent().NextEventId = 0;
    skipDay();
    EXPECT_EQ(day(), 51);
    player.waitFor("OrderEventNewDay");
    EXPECT_FALSE(player.sees("OrderEventNewDay/orderEventPreTxt"));
    EXPECT_FALSE(player.sees("OrderEventNewDay/orderEventPre0Txt"));
    player.tap("OrderEventNewDay/closeBtn");
    game.wait(1);
    EXPECT_EQ(cards().size(), 1u);
}

// Days that begin before the last one's greeting is closed are greeted one at a time and in their order, each with its
// own number and its own count of days to the event.
TEST_F(EventDayTest, DaysThatBeginInQuickSuccessionAreGreetedInTheirOrder) {
    start();
    for (int next = 0; next < 2; ++next) {
        DB::Order().Day.Increase(mainBoard, 1);
        OrderEventManager::ins().dayStart(mainBoard);
    }
    for (const auto& [title, announcement] :
         {std::pair{"Day 2", "grand reopening: 2"}, {"Day 3", "grand reopening: 1"}}) {
        player.waitFor("OrderEventNewDay");
        game.wait(1);
        EXPECT_EQ(player.findAll("OrderEventNewDay").size(), 1u);
        EXPECT_EQ(player.textOf("OrderEventNewDay/banner/title"), title);
        EXPECT_TRUE(player.reads(announcement)) << title;
        player.tap("OrderEventNewDay/closeBtn");
        game.wait(1);
    }
    EXPECT_FALSE(player.sees("OrderEventNewDay"));
}
