#pragma once

#include "config/enums/MyItemType.h"
#include "framework/singleton/GSingleton.h"

// Refills energy, and runs the windows of infinite energy.
class EnergeMgr : public GSingleton<EnergeMgr> {
public:
    void setup() override {}

    // Negative minutes are ignored.
    void addEnergyInfiniteMinute(MyItemType myItemType, int minute);
};
