/*
 * Starts the attribution service from the first bridge of the run and turns its conversion data
 * into user properties and saved tracking fields. Campaign and source are held in members first,
 * because they can arrive before the save is open. DBSet then either writes them or raises
 * awaitsSave, and update tries again until the save is ready.
 */
#include "services/analytics/AttributionBridge.h"

#include "config/labels/UserLabelManager.h"
#include "data/DB.h"
#include "data/player/Track.h"
#include "framework/settings/Settings.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/vendors/AttributionService.h"
#include "services/analytics/IOSATTrack.h"
#include "services/analytics/LogEvent.h"

COMPONENT(AttributionBridge);

namespace {

PerRun<Ref<AttributionBridge>> instance;

// Captures the bare pointer, so the tag has to outlive the callback, as string literals do.
Callback<const std::string&> logAs(const char* tag) {
    return [tag](const std::string& text) { Host::attribution().log(tag, text); };
}

// Gives null both for text that does not parse, which is logged, and for valid JSON that is not an
// object, such as [1], which is not.
std::shared_ptr<Json> parseObject(const std::string& text) {
    try {
        auto parsed = json::parse(text);
        return json::isObject(*parsed) ? parsed : nullptr;
    } catch (const std::exception& problem) {
        Log::error("The conversion data cannot be read: {}", problem.what());
        return nullptr;
    }
}

// A string comes back without quotes, null as empty text, and other values as their JSON, so 42
// gives "42".
std::string textOf(const Json& value) {
    if (json::isNull(value)) return "";
    return json::isString(value) ? json::asString(value) : json::dump(value);
}

}  // namespace

void AttributionBridge::start() {
    if (*instance) return self().destroy();
    *instance = this;
    startService();
}

void AttributionBridge::startService() {
    AttributionService::Listener listener;
    // With the flag off the listener stays empty, so no campaign or source reaches this class.
    if (getConversionData) {
        listener = {.onConversionDataSuccess = {this, &AttributionBridge::onConversionDataSuccess},
                    .onConversionDataFail = logAs("didReceiveConversionDataWithError"),
                    .onAppOpenAttribution = logAs("onAppOpenAttribution"),
                    .onAppOpenAttributionFailure = logAs("onAppOpenAttributionFailure")};
    }

    AttributionService& service = Host::attribution();
    // The device's id and the other settings go in before start, and AF_Delay also has to stay
    // ahead of it.
    service.waitForCustomerUserId(true);
    service.setCustomerUserId(Host::device().uniqueId);
    service.setDebug(isDebug);
    service.initialise(Settings::current().attributionDevKey, Settings::current().attributionAppId, listener);
    IOSATTrack::AF_Delay();
    service.start();
}

void AttributionBridge::onConversionDataSuccess(const std::string& conversionData) {
    Host::attribution().log("didReceiveConversionData", conversionData);
    const std::shared_ptr<Json> data = parseObject(conversionData);
    if (!data) return;

    if (const Json* campaign = json::findMember(*data, "campaign")) {
        // Keeps the original case; the reported and the saved copies are both put in lower case.
        sWorth = textOf(*campaign);
        if (!sWorth.empty()) {
            LogEvent::ins().UserSet("AFWorth", strings::toLower(sWorth));
            DBSet();
        }
    }

    const Json* source = json::findMember(*data, "media_source");
    // Data without a source ends here, which is why the campaign has already been saved above.
    if (!source) return;
    // A source that is not a string becomes empty, and DBSetReal skips empty values.
    mediaSource = json::isString(*source) ? json::asString(*source) : "";
    DBSet();

    const Json* isFirstLaunch = json::findMember(*data, "is_first_launch");
    // Compares the JSON text, so the boolean true passes, while a string "true" keeps its quotes
    // and does not.
    if (isFirstLaunch && json::dump(*isFirstLaunch) == "true") LogEvent::ins().UserSet("Source", textOf(*source));
}

void AttributionBridge::update() {
    if (awaitsSave) DBSet();
}

void AttributionBridge::DBSet() {
    // Set and cleared in one place: once the save is ready the flag drops and update stops
    // writing.
    awaitsSave = !DB::isReady();
    if (!awaitsSave) DBSetReal();
}

void AttributionBridge::DBSetReal() {
    DataCenter::Track& track = DB::Track();
    // Empty values are skipped, so a campaign or source saved earlier is not wiped.
    if (!sWorth.empty()) {
        track.Campaign = strings::toLower(sWorth);
        // Runs after the campaign is stored, so the check can see the new value.
        Velmo::UserLabel::UserLabelManager::Instance().checkNeedRefreshConfig();
    }
    if (!mediaSource.empty()) {
        // The match is exact and depends on case.
        track.IsOrganicUser = mediaSource == "Organic";
        track.MediaSource = mediaSource;
    }
}
