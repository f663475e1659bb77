// What the player does with ads, and what they earn.

#include "data/DB.h"
#include "data/player/Ancient.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "enums/ADPlacement.h"
#include "platform/Host.h"
#include "platform/vendors/AdImpression.h"
#include "platform/vendors/AnalyticsService.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/CrashReportAdEvents.h"
#include "services/analytics/LogEvent.h"
#include "services/analytics/PropertyBag.h"

namespace {

constexpr const char* postbackEvent = "ad_sdk_postbacks";
constexpr const char* revenueCurrency = "USD";

// To the dashboards, the board is the main scene.
const char* openUI() {
    return AnalyticsHooks::installed().onBoardLayer() ? "mainScene" : "gameScene";
}

// Appends the earnings to the event already begun and returns that same event, so the caller can
// add more and must still call Send. The revenue is passed on as it comes, labelled USD.
LogEvent& withRevenue(LogEvent& event, const AdImpression& impression) {
    return event.Add("adNetwork", impression.adNetwork)
        .Add("country", impression.country)
        .Add("precision", impression.precision)
        .Add("lifetimeRevenue", impression.lifetimeRevenue)
        .Add("value", impression.revenue)
        .Add("currency", revenueCurrency);
}

}  // namespace

void LogEvent::Ads_Click(ADPlacementReward placement) {
    // Send gives this event no OpenScene, so OpenUI alone tells where the click came from.
    Track("Ads_Click").Add("AdsType", placement).Add("OpenUI", openUI()).Send();
}

void LogEvent::Ads_Return(ADPlacementReward placement) {
    // AdsNum is read without being raised; Ads_Suc raises it, so from a count of 2 this reports 2
    // and the next Ads_Suc reports 3.
    Track("Ads_Return")
        .Add("AdsType", placement)
        .Add("OpenUI", openUI())
        .Add("AdsNum", DB::Track().AdsNumReward)
        .Send();
}

void LogEvent::ad_sdk_postbacks(const AdImpression& impression) {
    // A bag of its own leaves alone any event still being built in the shared one. In return, the
    // level, IsNew and OpenScene that Track and Send would supply are added by hand, and no text
    // copy goes to the other two services.
    PropertyBag postback;
    postback.Add("auctionId", impression.auctionId)
        .Add("country", impression.country)
        .Add("ab", impression.ab)
        .Add("segmentName", impression.segmentName)
        .Add("lifetimeRevenue", impression.lifetimeRevenue)
        .Add("encryptedCPM", impression.encryptedCPM)
        .Add("adUnit", impression.adUnit)
        .Add("adNetwork", impression.adNetwork)
        .Add("instanceName", impression.instanceName)
        .Add("instanceId", impression.instanceId)
        .Add("placement", impression.placement)
        .Add("currency", revenueCurrency)
        .Add("revenue", impression.revenue)
        .Add("precision", impression.precision)
        .Add("IsNew", DB::Track().PlayDays == 1)
        .Add("MyLevel", DB::User().Level)
        .Add("RoomNum", DB::Ancient().getFinishRoomCount())
        .Add("OpenScene", getOpenScene());
    Host::analytics().track(postbackEvent, postback.json());
    // The temporary bag lives until this statement ends, which keeps the JSON reference valid
    // during the call.
    Host::analytics().userSet(PropertyBag().Add("lifetimeRevenue", impression.lifetimeRevenue).json());
}

void LogEvent::Ads_Banner() {
    const int times = ++DB::Track().AdsNumBanner;
    Track("Ads_Banner").Add("Times", times).Send();
}

void LogEvent::Ads_Interstitial(const AdImpression& impression) {
    const int times = ++DB::Track().AdsNumInter;
    Track("Ads_Interstitial").Add("AdsType", impression.placement).Add("Times", times);
    // Send has to come before the two calls below: until then the event sits in the shared bag,
    // and a Track in either of them would clear it.
    withRevenue(*this, impression).Send();
    CrashReportAdEvents::ad_Interstitial3();
    AF_InsertionADs();
}

void LogEvent::Ads_Suc(const AdImpression& impression, Words rewardPlacement) {
    const int times = ++DB::Track().AdsNumReward;
    Track("Ads_Suc").Add("AdsType", rewardPlacement).Add("Times", times);
    // Times and AdsNum carry the same raised count. This name is on the attribution list, so Send
    // passes a text copy there too.
    withRevenue(*this, impression).Add("AdsNum", times).Send();
    CrashReportAdEvents::ad_reward3();
    AF_AdRewardAD();
}
