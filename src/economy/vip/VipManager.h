#pragma once

#include <string>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "platform/core/OrderedMap.h"

struct cfbt_stores;
struct cfg_vipLevel;

// The hidden spending tier: a score that grows with each purchase and shrinks every day. Its row sets the prices of
// gift offers and the allowances of ads, with lower values for a player who has not paid for a while.
class VipManager : public Velmo::Singleton::Singleton<VipManager> {
public:
    void InitVipData();
    // Applies the decay of every day since the last.
    void UpdateStatus();
    void OnProductPurchased(const cfbt_stores& storeConfig);
    void RefreshCurrentLevel();
    void UpdateVip() {}

    // A score below every tier counts as the lowest. Without any tier, there are no offers and no ads.
    const cfg_vipLevel& CurrentLevel() const;
    bool IsDownGrade() const;
    bool IsAdDownGrade() const;
    const std::vector<int>& LowPackPrices() const;
    const std::vector<int>& HighPackPrice() const;
    // Rewarded ads a day, by placement and in all.
    OrderedMap<int, int> GetRewardAdDict() const;
    int ToDayTotalAdCount() const;

    // For the developer panel: "5-20", and "placement-count|...".
    std::string LowPriceString() const;
    std::string HighPriceString() const;
    std::string GetResidueAdsCountString() const;
    std::string GetTotalAdsCountString() const;

private:
    const cfg_vipLevel* _currentLevel = nullptr;
};
