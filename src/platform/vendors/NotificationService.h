#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Callback.h"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    std::optional<int> id;
    std::string title;
    std::string body;
    std::string group;
    std::optional<int> badgeNumber;
    bool autoCancel = false;
    std::string largeIcon;
    // The local date and time, counted in seconds as if they were UTC.
    std::optional<int64_t> deliveryTime;
    std::optional<int64_t> repeatSeconds;
    // Whether the service schedules it anew when it falls due while the game is in front.
    bool reschedule = false;
};

// The system's notifications, shown while the game is away.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void initialise(const NotificationChannel& channel) = 0;
    // One with the id of a pending notification takes its place.
    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancelAll() = 0;
    // The notification that was tapped to open the game.
    virtual std::optional<LocalNotification> openedFrom() const = 0;

    // A notification fell due while the game was running.
    Callback<const LocalNotification&> onDelivered;
    // A notification fell due while the game was away.
    Callback<const LocalNotification&> onExpired;
};
