/*
 * Turns the configured rows into local notifications while the game is in the background, and
 * records whether a notification opened the game. `start` sets up the service and loads the
 * tables, and pauses are ignored until it has finished. A pause leads through
 * `SetAllNotificationMessage` to `schedule` for the rows. A return first reads which notification
 * was tapped, then cancels what was set. `isSetNotificaiton` ties the two halves together: it is
 * set when scheduling and cleared when cancelling.
 */
#include "services/notifications/NotificationMessageManager.h"

#include "config/ConfigLoader.h"
#include "config/Lang.h"
#include "framework/time/GTimer.h"
#include "platform/Host.h"
#include "platform/core/Random.h"
#include "platform/device/Clock.h"
#include "platform/vendors/NotificationService.h"
#include "services/ServiceHooks.h"
#include "services/analytics/LogEvent.h"

COMPONENT(NotificationMessageManager);

namespace {

constexpr int energyFullId = 1;
constexpr int daysInWeek = 7;
constexpr int64_t secondsInHour = 3600;

struct Entry {
    std::string type = NotificationMessageManager::EnteredByApp;
    std::optional<int> notificationId;
};

// Kept outside the component, so the static getters work without an instance.
PerRun<Entry> entry;

template <class Row>
std::vector<Row> loadTable(const std::string& name) {
    std::vector<Row> rows;
    // A table that can't be loaded comes back empty. Without rows nothing is scheduled, and
    // without messages `getMsgByGroup` returns null.
    guarded([&] { rows = ConfigLoader::Load<std::vector<Row>>("Json/" + name, name).value_or(rows); });
    return rows;
}

std::optional<DateTime> energyFullTime() {
    return ServiceHooks::installed().energyFullTime();
}

}  // namespace

std::string NotificationMessageManager::sEnterType() {
    return entry->type;
}

std::optional<int> NotificationMessageManager::nNotificationId() {
    return entry->notificationId;
}

void NotificationMessageManager::start() {
    NotificationService& service = Host::notifications();
    service.initialise({ChannelId, "Notifications", "Generic notifications"});
    service.onDelivered = {this, &NotificationMessageManager::OnDelivered};
    service.onExpired = {this, &NotificationMessageManager::OnExpired};
    CleanNotification();

    cfgs = loadTable<NotificationCfg>("cfbt_notification");
    msgs = loadTable<NotificationMessageCfg>("cfbt_notificationMessage");
    GetLastNotification();
    _isInit = true;
}

void NotificationMessageManager::onAppPause(bool paused) {
    if (!_isInit) return;
    isInBackground = paused;
    if (paused) {
        Log::debug("NotificationMessageManager  发送通知 ");
        return SetAllNotificationMessage();
    }
    // Has to come before `CleanNotification`, which clears the flag. If this pause scheduled
    // nothing, the recorded entry stays as it was.
    if (isSetNotificaiton) GetLastNotification();
    CleanNotification();
    Log::debug("NotificationMessageManager no pause");
}

void NotificationMessageManager::SetAllNotificationMessage() {
    // A second pause without a return in between must not schedule twice. An empty table leaves
    // the flag unset.
    if (isSetNotificaiton || cfgs.empty()) return;
    isSetNotificaiton = true;
    // Guarded row by row, not as a whole loop, so that trouble with one row need not cost the
    // others.
    for (const NotificationCfg& row : cfgs) guarded([&] { schedule(row); });
}

void NotificationMessageManager::schedule(const NotificationCfg& row) const {
    const NotificationMessageCfg* message = getMsgByGroup(row.groupId);
    std::optional<DateTime> due = deliveryTime(row, DateTime::fromStamp(Host::clock().localSeconds()));
    // For this row the table only decides whether there is a reminder at all, and the time comes
    // from the energy. If the hook gives no time, the row is skipped.
    if (due && row.id == energyFullId) due = energyFullTime();
    if (!message || !due) return;

    // The group must be the channel that `start` registered. A repeating row with `repeatHour` 24
    // repeats every 24 * 3600 = 86400 seconds.
    ScheduleReal({.id = row.id,
                  .title = Lang::GetStringLang(message->titleLang),
                  .body = Lang::GetStringLang(message->messageLang),
                  .group = ChannelId,
                  .badgeNumber = 1,
                  .autoCancel = true,
                  .largeIcon = message->bg,
                  .deliveryTime = due->stamp(),
                  .repeatSeconds = row.isRepeat ? std::optional(row.repeatHour * secondsInHour) : std::nullopt});
    Log::debug("NotificationMessageManager ScheduleNotification:  {}", row.id);
}

std::optional<DateTime> NotificationMessageManager::deliveryTime(const NotificationCfg& row, DateTime now) {
    // The first field that is filled in decides: a fixed date, then a delay in minutes, then a
    // time of day with or without a weekday.
    if (row.date && !row.date->empty()) {
        const std::optional<DateTime> date = DateTime::parse(*row.date);
        // A date that can't be parsed is an empty optional, which compares as less than `now`, so
        // it gives nothing, just like a past date.
        return date > now ? date : std::nullopt;
    }
    if (row.delayMin > 0) return now.addMinutes(row.delayMin);

    const DateTime timeToday = now.date().addMinutes(row.startDayMin);
    // A negative `weekDay` means daily. With `startDayMin` 1140, which is 19:00, the reminder at
    // 20:00 is due tomorrow at 19:00.
    if (row.weekDay < 0) return timeToday > now ? timeToday : timeToday.addDays(1);

    // Sunday is both 0 and 7.
    DateTime due = timeToday.addDays((row.weekDay - now.dayOfWeek() + daysInWeek) % daysInWeek);
    // On a Wednesday (3), `weekDay` 1 gives (1 - 3 + 7) % 7 = 5 days, which is Monday. `weekDay` 3
    // gives 0 days, so if today's time has passed it moves on a full week.
    if (due <= now) due = due.addDays(daysInWeek);
    Log::debug("{} week time: {}", row.weekDay, due.format());
    return due;
}

void NotificationMessageManager::ScheduleReal(LocalNotification notification) {
    notification.reschedule = true;
    Host::notifications().schedule(notification);
}

// The result points into `msgs`, so it is valid only as long as that table isn't reloaded. Null
// means that the group has no message.
const NotificationMessageCfg* NotificationMessageManager::getMsgByGroup(int groupId) const {
    std::vector<const NotificationMessageCfg*> group;
    for (const NotificationMessageCfg& message : msgs) {
        if (message.groupId == groupId) group.push_back(&message);
    }
    return group.empty() ? nullptr : Random::cosmetic().pick(group);
}

void NotificationMessageManager::CleanNotification() {
    cancelAll();

    // A service may put entries back as the game wakes, so they are cancelled once more, unless it has left again.
    GTimer::ins().addFrameDelay({this, [this] {
                                     if (!isInBackground) cancelAll();
                                 }});
}

void NotificationMessageManager::cancelAll() {
    // Lets the next pause schedule again.
    isSetNotificaiton = false;
    Host::notifications().cancelAll();
}

void NotificationMessageManager::GetLastNotification() {
    // Reset first, so a return without a tap does not keep an earlier `EnteredByPush`.
    entry->type = EnteredByApp;
    const std::optional<LocalNotification> tapped = Host::notifications().openedFrom();
    if (!tapped) return;
    entry->notificationId = tapped->id;
    // A notification without an id still counts as opened by the app.
    if (!tapped->id) return;

    for (const std::string& fact : {fmt::to_string(*tapped->id), tapped->title, tapped->body}) {
        Log::debug("NotificationMessageManager 收到通知{}", fact);
    }
    entry->type = EnteredByPush;
}

void NotificationMessageManager::OnDelivered(const LocalNotification& pending) {
    const std::string time = DateTime::fromStamp(pending.deliveryTime.value_or(0)).format();
    for (const std::string& fact : {fmt::to_string(pending.id.value_or(0)), time, pending.body}) {
        Log::debug("NotificationMessageManager OnDelivered: {}", fact);
    }
}

void NotificationMessageManager::OnExpired(const LocalNotification&) {
    // Read again first, so that the logged type reflects this notification.
    GetLastNotification();
    LogEvent::ins().UserSet("LoginType", sEnterType());
}
