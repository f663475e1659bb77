#pragma once

#include <optional>
#include <string>

// The ad service's record of one ad that was seen.
struct AdImpression {
    static constexpr const char* Banner = "banner";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* RewardedVideo = "rewarded_video";

    // One of the three above.
    std::string adUnit;
    std::string placement;
    std::string auctionId;
    std::string country;
    std::string ab;
    std::string segmentName;
    std::string encryptedCPM;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string precision;
    // In US dollars.
    std::optional<double> revenue;
    std::optional<double> lifetimeRevenue;
};
