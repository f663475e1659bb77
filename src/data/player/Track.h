#pragma once

#include <string>

#include "data/store/Saved.h"

namespace DataCenter {

class ITrack : public AbsDataModel {
public:
    Saved<int> AdsNumInter{this, "adsNumInter", Permanent, Remote};
    Saved<int> AdsNumReward{this, "adsNumReward", Permanent, Remote};
    Saved<int> BuyNum{this, "buyNum", Permanent, Remote};
    // The device's day of the year at the latest purchase, or 0.
    Saved<int64_t> BuyTimeDay{this, "buyTimeDay", Permanent, Remote};
    Saved<int> PlayDays{this, "playDays", Permanent, Remote};
    Saved<int> OpenAppCount{this, "openAppCount", Permanent, Remote};
    Saved<int> AdsNumBanner{this, "adsNumBanner", Permanent, Remote};
    Saved<int> AfAdRewardAD{this, "afAdRewardAD", Permanent, Remote};
    Saved<int> AfInsertionADs{this, "afInsertionADs", Permanent, Remote};
    Saved<int> OrderFinishCount{this, "orderFinishCount", Permanent, Remote};
    Saved<double> Ads_revenue{this, "ads_revenue", Permanent, Remote};
    // The once-only events that have been sent.
    DBList<std::string> LogEventRecords{this, "logEventRecords", Permanent, Remote};
    Saved<std::string> Campaign{this, "campaign", Permanent, Remote};
    // Energy spent in all, as `UserGem` is for gems.
    Saved<int> UserEnergy{this, "userEnergy", Permanent, Remote};
    // In US dollars, as is `PayFirst`.
    Saved<float> PayAll{this, "payAll", Permanent, Remote};
    Saved<bool> IsOrganicUser{this, "isOrganicUser", Permanent, Remote, true};
    Saved<std::string> MediaSource{this, "mediaSource", Permanent, Remote};
    Saved<int> UserGem{this, "userGem", Permanent, Remote};
    Saved<float> PayFirst{this, "payFirst", Permanent, Remote};
    // A developer's switch: the game clock follows the device's.
    Saved<bool> CanUseLocalTime{this, "canUseLocalTime", Permanent, Local};
};

// Lifetime counters and attribution, for analytics and user labels. They outlive the account.
class Track final : public ITrack {
public:
    // Days since the latest purchase, or days played when there was none.
    int GetNoPaidDay() const;
};

}  // namespace DataCenter
