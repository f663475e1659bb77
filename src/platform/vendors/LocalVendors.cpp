/*
 * Stands in for the outside services on the local machine. Most calls are only written to a
 * journal, one for each service that keeps one, while replies are posted to the host so that they
 * arrive after the call. Notifications are held in a list that is mirrored to a file, and
 * `LocalVendors` owns all the services and hands out pointers to them.
 */
#include "platform/vendors/LocalVendors.h"

#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"

namespace {

Json objectOf(const EventTexts& texts) {
    Json object = Json::object();
    // If a name occurs twice, the later text wins.
    for (const auto& [name, text] : texts) object[name] = text;
    return object;
}

template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

// Without a folder the journal keeps its entries in memory, where they can be looked up.
Journal journalIn(const std::optional<Files::Path>& folder, const char* name) {
    return folder ? Journal(*folder / name) : Journal();
}

}  // namespace

void LocalAnalytics::setAnonymousId(const std::string& id) {
    // This is the device id, a guest's credential, so it stays out of the journal.
    anonymousId = id;
}

void LocalAnalytics::setAccountId(const std::string& id) {
    journal.record("setAccountId", id);
}

void LocalAnalytics::enableAutomaticEvents() {
    journal.record("enableAutomaticEvents");
}

void LocalAnalytics::track(const std::string& event, const Bag& properties) {
    journal.record("track", event, properties);
}

void LocalAnalytics::userSet(const Bag& properties) {
    // The user calls have no event name, so their entries are told apart by the call alone.
    journal.record("userSet", "", properties);
}

void LocalAnalytics::userSetOnce(const Bag& properties) {
    journal.record("userSetOnce", "", properties);
}

void LocalAnalytics::userAdd(const Bag& properties) {
    journal.record("userAdd", "", properties);
}

void LocalAttribution::initialise(const std::string&, const std::string& appId, Listener wanted) {
    // Must come before `start`, whose posted report goes to this listener.
    listener = std::move(wanted);
    journal.record("initialise", appId);
}

void LocalAttribution::start() {
    journal.record("start");
    // With no conversion data, nothing is reported, neither success nor failure.
    if (!conversionData.empty()) Host::post([this] { listener.onConversionDataSuccess(conversionData); });
}

void LocalAttribution::sendEvent(const std::string& event, const EventTexts& properties) {
    journal.record("sendEvent", event, objectOf(properties));
}

void LocalAttribution::log(const std::string& tag, const std::string& text) {
    journal.record("log", tag, text);
}

void LocalCrashReports::checkDependencies(Callback<const std::string&> onStatus) {
    // `status` is read when the task runs, so a change made before then is what the caller sees.
    Host::post([this, onStatus] { onStatus(status); });
}

void LocalCrashReports::logEvent(const std::string& event, const EventTexts& parameters) {
    journal.record("logEvent", event, objectOf(parameters));
}

void LocalCrashReports::recordException(const std::string& message) {
    journal.record("recordException", message);
}

void LocalNotifications::schedule(const LocalNotification& notification) {
    // A notification replaces the pending one with the same id. Two empty optionals compare equal,
    // so without the test of `other.id` a notification with no id would erase all others that have
    // none.
    std::erase_if(pending, [&](const LocalNotification& other) { return other.id && other.id == notification.id; });
    pending.push_back(notification);
    store();
}

void LocalNotifications::cancelAll() {
    pending.clear();
    store();
}

std::optional<LocalNotification> LocalNotifications::openedFrom() const {
    if (!tappedId) return std::nullopt;
    // Only the id is filled in; the other fields keep their defaults.
    return LocalNotification{.id = tappedId};
}

// Rewrites the whole list after every change. An empty list removes the file, and with no `file`
// the list lives in memory only.
void LocalNotifications::store() const {
    if (!file) return;
    if (pending.empty()) {
        Files::remove(*file);
        return;
    }
    Json list = Json::array();
    for (const LocalNotification& entry : pending) {
        list.push_back({{"id", orNull(entry.id)},
                        {"title", entry.title},
                        {"body", entry.body},
                        {"deliveryTime", orNull(entry.deliveryTime)},
                        {"repeatSeconds", orNull(entry.repeatSeconds)}});
    }
    // A failed write is only logged: `pending` keeps its entries, and the next change tries again.
    if (!Files::write(*file, list.dump(2, ' ', false, Json::error_handler_t::replace))) {
        Log::warning("Cannot write {}", file->string());
    }
}

// The reply is one text split by bars. For platform "p", token "t" and name "Ann" it is
// "login|succ|p|t|Ann"; with an empty token it is "login|fail|p". With `answers` off, the call is
// recorded but gets no reply.
void LocalSocial::signIn(const std::string& platform, SignInReply onReply) {
    journal.record("signIn", platform);
    if (!answers) return;
    const std::string reply =
        token.empty() ? "login|fail|" + platform : fmt::format("login|succ|{}|{}|{}", platform, token, displayName);
    Host::post([onReply, reply] { onReply(reply); });
}

void LocalSocial::logAppEvent(const std::string& key) {
    journal.record("logAppEvent", key);
}

std::string LocalSocial::countryCode() const {
    return Host::device().region;
}

bool LocalSocial::openPage(const std::string& url, const std::string&) {
    return Host::device().openUrl(url);
}

LocalVendors::LocalVendors(const std::optional<std::filesystem::path>& folder)
    : ads(journalIn(folder, "ads.jsonl")),
      analytics(journalIn(folder, "analytics.jsonl")),
      attribution(journalIn(folder, "attribution.jsonl")),
      crashReports(journalIn(folder, "crash-reports.jsonl")),
      notifications(folder ? std::optional(*folder / "notifications.json") : std::nullopt),
      social(journalIn(folder, "social.jsonl")) {}

// The devices get plain pointers to members, so this object must stay where it is and outlive
// their use.
void LocalVendors::plugInto(Host::Devices& devices) {
    devices.ads = &ads;
    devices.analytics = &analytics;
    devices.attribution = &attribution;
    devices.crashReports = &crashReports;
    devices.notifications = &notifications;
    devices.social = &social;
}
