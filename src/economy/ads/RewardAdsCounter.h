#pragma once

#include "framework/singleton/Singleton.h"

// Counts the rewarded adverts that are left today.
class RewardAdsCounter : public Velmo::Singleton::Singleton<RewardAdsCounter> {
public:
    void Init();
};
