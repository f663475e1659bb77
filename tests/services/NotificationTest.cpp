/*
 * Checks when local notifications are due, first as a plain calculation from a table row and a
 * given time, then through a running game. The game schedules them when it is paused and clears
 * them when it resumes, so the list has to be copied in between.
 */
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "enums/MyItemType.h"
#include "framework/language/LanguageManager.h"
#include "services/notifications/NotificationMessageManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

TEST(NotificationTimeTest, FollowsTheFirstRuleThatApplies) {
    const DateTime wednesday(2024, 5, 1, 10);
    const DateTime sunday(2024, 5, 5, 10);
    // A date goes before a delay and a delay before a weekday; a date already past gives "never"
    // and does not fall back to the delay. startDayMin counts minutes from midnight, so 660 is
    // 11:00. A time equal to now is too late: at 10:00 on Wednesday, 600 moves on to the next
    // week. Both 0 and 7 stand for Sunday, and -1 for any day.
    const struct {
        const char* row;
        DateTime now;
        const char* due;
    } cases[] = {
        {R"({"weekDay":1,"startDayMin":600})", wednesday, "05-06 10:00"},
        {R"({"weekDay":3,"startDayMin":600})", wednesday, "05-08 10:00"},
        {R"({"weekDay":3,"startDayMin":660})", wednesday, "05-01 11:00"},
        {R"({"weekDay":0,"startDayMin":660})", wednesday, "05-05 11:00"},
        {R"({"weekDay":7,"startDayMin":660})", sunday, "05-05 11:00"},
        {R"({"weekDay":0,"startDayMin":540})", sunday, "05-12 09:00"},
        {R"({"weekDay":-1,"startDayMin":1200})", wednesday, "05-01 20:00"},
        {R"({"weekDay":-1,"startDayMin":600})", wednesday, "05-02 10:00"},
        {R"({"delayMin":90,"weekDay":1})", wednesday, "05-01 11:30"},
        {R"({"date":"2024-06-01T08:00:00","delayMin":90})", wednesday, "06-01 08:00"},
        {R"({"date":"2024-04-01T08:00:00","delayMin":90})", wednesday, "never"},
    };
    for (const auto& [row, now, expected] : cases) {
        const auto due = NotificationMessageManager::deliveryTime(fromJsonText<NotificationCfg>(row), now);
        EXPECT_EQ(due ? due->format("MM-dd HH:mm") : "never", expected) << row;
    }
}

class NotificationTest : public PlayTest {
protected:
    // The tables are replaced before a test starts the game. Row 2 belongs to group 9, which has
    // no message, so it is never scheduled.
    NotificationTest() {
        TestTables::replace("cfbt_notification", R"([
            {"id": 1, "groupId": 1, "delayMin": 200},
            {"id": 2, "groupId": 9, "delayMin": 10},
            {"id": 3, "groupId": 1, "weekDay": -1, "isRepeat": true, "repeatHour": 24}])");
        TestTables::replace("cfbt_notificationMessage", R"([
            {"id": 1, "groupId": 1, "titleLang": "English=Hello|Chinese=你好", "messageLang": "English=Come back"}])");
    }

    std::vector<LocalNotification> pendingWhileAway() {
        game.app().setPaused(true);
        // A copy and not a reference, because resuming empties the service's list.
        const std::vector<LocalNotification> pending = service.pending;
        game.app().setPaused(false);
        return pending;
    }

    LocalNotifications& service = game.vendors.notifications;
};

TEST_F(NotificationTest, ArePendingOnlyWhileTheGameIsAway) {
    player.startSeasoned();
    player.setItem(MyItemType::Energy, 80);
    const std::vector<LocalNotification> pending = pendingWhileAway();
    EXPECT_TRUE(service.pending.empty());

    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[0].title, "Hello");
    // Row 1 says 200 minutes but is due in 40, so at 80 energy its time follows from the energy
    // and not from delayMin.
    EXPECT_NEAR(*pending[0].deliveryTime - game.clock.localSeconds(), 40 * 60, 2);
    EXPECT_EQ(pending[1].repeatSeconds, 86'400);

    // With this much energy row 1 is dropped and the daily one remains. Its title is in the new
    // language, because texts are picked anew at each pause.
    player.setItem(MyItemType::Energy, 500);
    Language::LanguageManager::Instance().setLanguage("ChineseSimplified");
    const std::vector<LocalNotification> later = pendingWhileAway();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].title, "你好");
}

TEST_F(NotificationTest, AStartFromOneIsReported) {
    // Has to be set before the start, which is when the tapped notification is reported.
    service.tappedId = 3;
    game.start();
    const auto start = game.vendors.analytics.journal.values("track", "Start_Login").at(0);
    EXPECT_EQ(start["LogType"], "push");
    EXPECT_EQ(start["PushID"], 3);
}

}  // namespace
