/*
 * Builds each event in one shared name and property bag, then sends it out. Track clears the bag
 * and sets the name, Add and its shorthands fill it, and Send passes it as JSON to analytics, as
 * texts to the crash-report bridge and, for listed names, to attribution. User properties reuse
 * the same bag, so a user update between Track and Send would wipe the event's properties.
 */
#include "services/analytics/LogEvent.h"

#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/player/Vip.h"
#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/vendors/AnalyticsService.h"
#include "platform/vendors/AttributionService.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/PropertyBag.h"

namespace {

// clang-format off
// The events that say on which board they happened.
constexpr std::string_view OpenScene_Events[] = {
    "Start_Begin_Game", "Order_Completed", "Output_Item", "Merge_Item", "Gems_Get", "Gems_Use", "Task_Open",
    "Task_Finish", "Room_Open", "Room_Finish", "Ads_Interstitial", "Ads_Banner", "Order_Ads", "Item_Ads", "Item_Use",
    "Item_Get", "Story_Dialogue", "OrderSpecial_Show", "OrderSpecial_Finish", "Home_Button_Click", "Home_Icon_Click",
    "Back_FrontPage", "Portal_Click", "Portal_Close_Click", "Scratch_Open", "Scratch_Lottery", "Scratch_Reward",
    "Product_Tool_Use", "Scratch_Refresh", "Shoping_Commodity_Reward", "SleepProduction", "Bubble_Appear",
    "Bubble_Get", "Item_Drops", "Ads_Return", "Vip_LevelUp", "Vip_LevelDown", "BlackGoldPoints_Get",
    "BlackGoldPoints_Use", "BlackGoldItem_Production", "BlackGold_Collection", "Energy_Get", "Energy_Use",
    "Consume_Energy"};

// The events that the attribution service gets too.
constexpr std::string_view FB_AF_LogCommon[] = {
    "Start_Login", "LoginDaily_Firstday", "Day_Start", "Order_Completed", "Ads_Suc", "Level_Up", "Gems_Use"};
// clang-format on

PerRun<std::string> _eventName;
PerRun<PropertyBag> _properties;

bool isAmong(const auto& names) {
    return std::ranges::find(names, *_eventName) != std::end(names);
}

void sendTextCopy(bool toAttribution) {
    const EventTexts& texts = _properties->texts();
    if (toAttribution) Host::attribution().sendEvent(*_eventName, texts);
    // The bridge queues its own copy of the texts, so the bag can be refilled at once.
    CrashReportBridge::LogEvent(*_eventName, texts, true);
}

}  // namespace

LogEvent& LogEvent::ins() {
    static LogEvent entry;
    return entry;
}

LogEvent& LogEvent::Track(Words eventName, bool useMyLevel, bool isNew) {
    // Send leaves the bag filled, so the last event's properties must go first. The name is copied
    // below, so a caller may pass a temporary string.
    _properties->Clear();
    *_eventName = eventName;
    if (useMyLevel) MyLevel();
    if (isNew) IsNew();
    return *this;
}

LogEvent& LogEvent::Add(Words key, EventValue value) {
    _properties->Add(key, std::move(value));
    return *this;
}

LogEvent& LogEvent::MyLevel() {
    return Add("MyLevel", DB::User().Level);
}

LogEvent& LogEvent::IsNew() {
    return Add("IsNew", DB::Track().PlayDays == 1);
}

LogEvent& LogEvent::MyvipLevel() {
    return Add("MyvipLevel", AnalyticsHooks::installed().vipLevel());
}

LogEvent& LogEvent::MyVipPoint() {
    return Add("VipPoint", DB::Vip().Point);
}

LogEvent& LogEvent::OpenScene() {
    return Add("OpenScene", getOpenScene());
}

LogEvent& LogEvent::OpenPanel() {
    const std::optional<std::string> panel = AnalyticsHooks::installed().panelShown();
    // A shown panel takes the board's place under the same key. For a name in OpenScene_Events,
    // Send would overwrite it with the board again.
    return panel ? Add("OpenScene", *panel) : OpenScene();
}

std::string LogEvent::getOpenScene() {
    const std::optional<AnalyticsHooks::Board> board = AnalyticsHooks::installed().boardPlayed();
    // With no board in play, the name is that of BattleType::battle.
    return enumName(board ? board->type : BattleType::battle);
}

void LogEvent::Send() {
    // This must come before the JSON and the texts are made. Gems_Use is in both lists, so it
    // gains the board and also goes to attribution; Level_Up is only in the second.
    if (isAmong(OpenScene_Events)) OpenScene();
    Host::analytics().track(*_eventName, _properties->json());
    sendTextCopy(isAmong(FB_AF_LogCommon));
}

void LogEvent::SendAF() {
    sendTextCopy(true);
}

void LogEvent::UserSet(Words key, EventValue value) {
    UserSetTrack().Add(key, std::move(value)).UserSetTrackSend();
}

void LogEvent::UserAdd(Words key, EventValue value) {
    UserSetTrack().Add(key, std::move(value));
    Host::analytics().userAdd(_properties->json());
}

LogEvent& LogEvent::UserSetTrack() {
    _properties->Clear();
    return *this;
}

void LogEvent::UserSetTrackSend() {
    // A batch to which nothing was added sends nothing.
    if (!_properties->empty()) Host::analytics().userSet(_properties->json());
}
