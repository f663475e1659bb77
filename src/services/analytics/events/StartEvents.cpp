// The start of the game, and the milestones of a player's life.

#include "assets/bundles/AssetBundleManager.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "platform/Host.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/vendors/AdService.h"
#include "platform/vendors/AnalyticsService.h"
#include "services/NativeBridge.h"
#include "services/analytics/LogEvent.h"
#include "services/analytics/PropertyBag.h"
#include "services/notifications/NotificationMessageManager.h"

namespace {

// Starts analytics when the game starts and reports the milestones that ad and social networks are
// told about. Init sets the ids, counts this start, describes the user and, on the first start
// only, sends the opening events. The order matters, because the later steps read the counters
// that countStart raises. Milestones go through TrackArrayAF, which sends a general event for the
// value and a second, named one when the value is in the matching table.
constexpr const char* LoginType = "app";
// Renaming this key cuts off the day already saved under it, which countStart compares with today.
constexpr const char* lastLoginDayKey = "LastLoginDay";

// The values that have an event of their own.
constexpr int _AF_LevelUp[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 18, 20, 25, 30, 35, 40, 45, 50, 55, 60};
constexpr int _AF_AdRewardAD[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 40, 80};
constexpr int _AF_InsertionADs[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14,
                                    15, 16, 17, 18, 19, 20, 25, 30, 35, 40, 50, 80, 100, 150};
constexpr int _AF_FurnishRoom[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
// Matched by exact equality, so a price has to arrive as the same float. One that went through
// arithmetic may miss its entry.
constexpr float _triggerPrice[] = {2.99f, 9.99f, 12.99f, 19.99f, 24.99f};

// Sends to two places: the af_ event carries the value, the Facebook one only its name. LevelUp_5
// becomes af_LevelUp_5 and FB_LevelUp_5.
void sendMilestone(const std::string& name, const std::string& key, EventValue value) {
    LogEvent::ins().Track("af_" + name).Add(key, std::move(value)).SendAF();
    NativeBridge::FacebookLogEvent("FB_" + name);
}

// Level 5 sends af_LevelUp and af_LevelUp_5, both with LevelUp = 5; level 16 is not in the table
// and sends only the first. Value and table must have the same number type, which is why callers
// unwrap saved values with Get().
template <class Number, size_t Count>
void TrackArrayAF(const std::string& key, Number value, const Number (&thresholds)[Count]) {
    sendMilestone(key, key, value);
    if (std::ranges::find(thresholds, value) == std::end(thresholds)) return;

    // A name cannot hold a point, and a price is reported as it is named.
    const std::string suffix = strings::replaceAll(*EventValue(value).text(), ".", "_");
    // The key stays the general one. A price is sent as the text used in the name, such as 2_99,
    // while whole numbers stay numbers.
    sendMilestone(key + "_" + suffix, key, std::is_floating_point_v<Number> ? EventValue(suffix) : EventValue(value));
}

void countStart() {
    DataCenter::Track& track = DB::Track();
    ++track.OpenAppCount;

    const int today = GTimeServer::UtcNow().dayOfYear();
    // Tests for a different day, not a later one, so going from day 365 to day 1 counts. Days
    // change at midnight UTC: two starts within one such day raise OpenAppCount twice and PlayDays
    // once.
    if (today != Host::preferences().getInt(lastLoginDayKey)) {
        ++track.PlayDays;
        DB::User().DayFirstEnterActivityTrance = true;
        Host::preferences().setInt(lastLoginDayKey, today);
    }
    // Covers a saved count of 0 when today is already noted in the preferences and the branch
    // above was skipped.
    if (track.PlayDays < 1) track.PlayDays = 1;
}

void describeUser() {
    const Device& device = Host::device();
    const int resourceVersion = Velmo::AssetBundles::AssetBundleManager::Instance().VersionNumber();
    LogEvent::ins()
        .UserSetTrack()
        .Add("LoginType", LoginType)
        .Add("OpenNum", DB::Track().OpenAppCount)
        .Add("PlayDays", DB::Track().PlayDays)
        .Add("NowVersion", device.appVersion)
        .Add("ResourceVersion", resourceVersion)
        .UserSetTrackSend();

    const DateTime now = DateTime::fromStamp(Host::clock().localSeconds());
    PropertyBag firstSeen;
    firstSeen.Add("LoginTime", DateTimeExtend::ToStringFormatCustom(now, GTimeServer::TimeFormatFull))
        .Add("GameVersion", device.appVersion)
        .Add("PhoneModel", device.model)
        .Add("OSVersion", device.operatingSystem);
    // Goes through userSetOnce, apart from the properties above that are set anew at each start.
    Host::analytics().userSetOnce(firstSeen.json());
}

void reportFirstStart(LogEvent& events) {
    // Read once, so the Gems_Get event and the GemsNum property agree.
    const int gems = DB::User().getItem(MyItemType::Gems);
    events.AF_FirstLogin();
    events.AF_LevelUp();
    events.Track("Gems_Get").Add("GemsNum", gems).Add("Type", "Initial").Send();
    events.UserSet("RoomNum", 1);
    events.UserSet("GemsNum", gems);
    events.UserSet("Day_ID", 1);
}

}  // namespace

void LogEvent::Init() {
    Host::ads().setUserId(Host::device().uniqueId);
    // The ids are set before automatic events are enabled, so those events can carry them from the
    // first.
    Host::analytics().setAnonymousId(Host::device().uniqueId);
    Host::analytics().enableAutomaticEvents();
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, &LogEvent::setTaUserId);
    // The subscription covers only later logins; this direct call covers an account that is
    // already logged in.
    setTaUserId();

    countStart();
    describeUser();
    // Holds only after countStart has raised the count from 0 to 1.
    if (DB::Track().OpenAppCount == 1) reportFirstStart(*this);
    InitExtra();
}

void LogEvent::InitExtra() {
    GTimer::ins().addTick(&LogEvent::tickUpdate, 1, "LogEventBattle");
}

// Handed over as a callback without an object, hence ins(). It also runs when an account is
// deleted, so it returns early if nobody is logged in or the id is empty.
void LogEvent::setTaUserId() {
    const DataCenter::Account& account = DB::Account();
    if (!account.IsLogin() || account.Userid->empty()) return;
    Host::analytics().setAccountId(account.Userid);
    ins().UserSet("UserId", account.Userid);
}

void LogEvent::Start_Login() {
    const std::string enterType = NotificationMessageManager::sEnterType();
    const std::optional<int> pushId = NotificationMessageManager::nNotificationId();
    Track("Start_Login").Add("FirstBegin", DB::Track().OpenAppCount == 1).Add("LogType", enterType);
    // Track left the event open, so a field can still be added before Send. PushID needs both a
    // start from a notification and a known id.
    if (enterType == NotificationMessageManager::EnteredByPush && pushId) Add("PushID", *pushId);
    Send();
}

void LogEvent::LoginDaily_Firstday() {
    if (!GTimeCycle::ins().getEverydayState("LoginDaily_Firstday")) return;
    Track("LoginDaily_Firstday", false, false).Add("day", DB::Track().PlayDays).Send();
}

void LogEvent::AF_LevelUp() {
    TrackArrayAF("LevelUp", DB::User().Level.Get(), _AF_LevelUp);
}

void LogEvent::AF_AdRewardAD() {
    // Counts the ad first, then reports: 19 saved becomes 20 and also sends af_AdRewardAD_20,
    // while 21 sends only the general event.
    TrackArrayAF("AdRewardAD", (++DB::Track().AfAdRewardAD).Get(), _AF_AdRewardAD);
}

void LogEvent::AF_InsertionADs() {
    TrackArrayAF("InsertionADs", (++DB::Track().AfInsertionADs).Get(), _AF_InsertionADs);
}

void LogEvent::AF_FurnishRoom(int roomId) {
    TrackArrayAF("FurnishRoom", roomId, _AF_FurnishRoom);
}

void LogEvent::AF_TriggerPrice(float value) {
    TrackArrayAF("TriggerPrice", value, _triggerPrice);
}

void LogEvent::AF_FirstLogin() {
    // Written out because sendMilestone would change the Facebook name, which begins with a
    // lower-case fb_ here.
    Track("af_First_Login").Add("First_Login", "").SendAF();
    NativeBridge::FacebookLogEvent("fb_First_Login");
}

void LogEvent::AF_NoADS() {
    Track("af_NoADS").Add("af_NoADS", "").SendAF();
    NativeBridge::FacebookLogEvent("fb_NoADS");
}
