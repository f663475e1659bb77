#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/rows/NotificationRows.h"
#include "platform/core/DateTime.h"
#include "platform/scene/Component.h"

struct LocalNotification;

// Schedules the table's reminders when the game goes to the background, and takes them back when it returns. The
// start scene carries one.
class NotificationMessageManager : public Component {
public:
    static constexpr const char* ChannelId = "GameChannel";
    static constexpr const char* EnteredByApp = "app";
    static constexpr const char* EnteredByPush = "push";

    // How the game was opened, and by which notification.
    static std::string sEnterType();
    static std::optional<int> nNotificationId();

    // When the row is next due on the device's clock. Nothing for a date that has passed.
    static std::optional<DateTime> deliveryTime(const NotificationCfg& row, DateTime now);

    void start() override;
    void onAppPause(bool paused) override;

    void SetAllNotificationMessage();
    void CleanNotification();
    static void GetLastNotification();
    // One of the group's texts, at random.
    const NotificationMessageCfg* getMsgByGroup(int groupId) const;

private:
    void schedule(const NotificationCfg& row) const;
    static void ScheduleReal(LocalNotification notification);
    void cancelAll();
    void OnDelivered(const LocalNotification& pending);
    void OnExpired(const LocalNotification& pending);

    std::vector<NotificationCfg> cfgs;
    std::vector<NotificationMessageCfg> msgs;
    bool isSetNotificaiton = false;
    bool isInBackground = false;
    bool _isInit = false;
};
