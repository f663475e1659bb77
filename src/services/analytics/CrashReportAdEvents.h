#pragma once

#include <optional>

// The ad-revenue milestones, which only the crash-report service gets.
class CrashReportAdEvents {
public:
    static void ad_impression_revenue();
    // These two send their event at the third ad of their kind.
    static void ad_reward3();
    static void ad_Interstitial3();
    // Adds to the saved revenue, and reports once that it has passed a cent.
    static void ads_revenue_001(std::optional<double> revenue);
};
