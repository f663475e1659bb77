#pragma once

#include "framework/singleton/Singleton.h"

// The player's spending tier.
class VipManager : public Velmo::Singleton::Singleton<VipManager> {
public:
    void InitVipData();
    void UpdateStatus();
};
