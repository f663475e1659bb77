#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/vendors/AnalyticsService.h"
#include "platform/vendors/AttributionService.h"
#include "platform/vendors/CrashReportService.h"
#include "platform/vendors/Journal.h"
#include "platform/vendors/LocalAds.h"
#include "platform/vendors/NotificationService.h"
#include "platform/vendors/SocialService.h"

// Stand-ins for the outside services. Nothing leaves the machine: each call goes into a journal under the
// method's name. Keys and tokens never do.

class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(Journal journal) : journal(std::move(journal)) {}

    void setAnonymousId(const std::string& id) override;
    void setAccountId(const std::string& id) override;
    void enableAutomaticEvents() override;
    void track(const std::string& event, const Bag& properties) override;
    void userSet(const Bag& properties) override;
    void userSetOnce(const Bag& properties) override;
    void userAdd(const Bag& properties) override;

    Journal journal;
    std::string anonymousId;
};

class LocalAttribution final : public AttributionService {
public:
    explicit LocalAttribution(Journal journal) : journal(std::move(journal)) {}

    void waitForCustomerUserId(bool) override {}
    void setCustomerUserId(const std::string& id) override { customerUserId = id; }
    void setDebug(bool) override {}
    void initialise(const std::string& devKey, const std::string& appId, Listener listener) override;
    void start() override;
    void sendEvent(const std::string& event, const EventTexts& properties) override;
    void log(const std::string& tag, const std::string& text) override;

    Journal journal;
    std::string customerUserId;
    // Delivered in the frame after start(), unless empty.
    std::string conversionData;
    Listener listener;
};

class LocalCrashReports final : public CrashReportService {
public:
    explicit LocalCrashReports(Journal journal) : journal(std::move(journal)) {}

    void checkDependencies(Callback<const std::string&> onStatus) override;
    void logEvent(const std::string& event, const EventTexts& parameters) override;
    void recordException(const std::string& message) override;

    Journal journal;
    std::string status = Available;
};

// Keeps the pending list, and shows nothing.
class LocalNotifications final : public NotificationService {
public:
    // With a file, the list is written there whenever it changes.
    explicit LocalNotifications(std::optional<std::filesystem::path> file) : file(std::move(file)) {}

    void initialise(const NotificationChannel& wanted) override { channel = wanted; }
    void schedule(const LocalNotification& notification) override;
    void cancelAll() override;
    std::optional<LocalNotification> openedFrom() const override;

    NotificationChannel channel;
    std::vector<LocalNotification> pending;
    // The id of the notification that the game is taken to be opened from.
    std::optional<int> tappedId;

private:
    void store() const;

    std::optional<std::filesystem::path> file;
};

class LocalSocial final : public SocialService {
public:
    explicit LocalSocial(Journal journal) : journal(std::move(journal)) {}

    void signIn(const std::string& platform, SignInReply onReply) override;
    void logAppEvent(const std::string& key) override;
    std::string countryCode() const override;
    bool openPage(const std::string& url, const std::string& pageId) override;

    Journal journal;
    // What a sign-in yields. Without a token it is refused.
    std::string token;
    std::string displayName;
    // When false, a sign-in is never answered.
    bool answers = true;
};

struct LocalVendors {
    // With a folder the stand-ins write files there; without one they keep everything in memory.
    explicit LocalVendors(const std::optional<std::filesystem::path>& folder = std::nullopt);

    void plugInto(Host::Devices& devices);

    LocalAds ads;
    LocalAnalytics analytics;
    LocalAttribution attribution;
    LocalCrashReports crashReports;
    LocalNotifications notifications;
    LocalSocial social;
};
