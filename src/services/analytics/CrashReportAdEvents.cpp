/*
 * Sends ad milestones to the crash-report service, judged by the ad counts and the revenue total
 * in the saved tracking data.
 */
#include "services/analytics/CrashReportAdEvents.h"

#include "data/DB.h"
#include "data/player/Track.h"
#include "services/analytics/CrashReportBridge.h"

namespace {

constexpr int milestoneAdCount = 3;
constexpr double milestoneRevenue = 0.01;
constexpr const char* revenueEvent = "ads_revenue_001";

void sendNow(const std::string& event) {
    CrashReportBridge::LogEvent(event, {}, false);
}

}  // namespace

void CrashReportAdEvents::ad_impression_revenue() {
    sendNow("ad_impression_revenue");
}

void CrashReportAdEvents::ad_reward3() {
    // Equality makes the count its own guard: 3 sends and 4 does not, provided this is called once
    // for each counted ad.
    if (DB::Track().AdsNumReward == milestoneAdCount) sendNow("ad_reward3");
}

void CrashReportAdEvents::ad_Interstitial3() {
    if (DB::Track().AdsNumInter == milestoneAdCount) sendNow("ad_Interstitial3");
}

void CrashReportAdEvents::ads_revenue_001(std::optional<double> revenue) {
    if (!revenue) return;
    DataCenter::Track& track = DB::Track();
    track.Ads_revenue += *revenue;
    // From zero, 0.004 and 0.005 make 0.009 and send nothing; another 0.005 makes 0.014 and sends.
    // The record then blocks repeats, while the total keeps growing.
    if (track.Ads_revenue <= milestoneRevenue || track.LogEventRecords.Contains(revenueEvent)) return;
    sendNow(revenueEvent);
    track.LogEventRecords.Add(revenueEvent);
}
