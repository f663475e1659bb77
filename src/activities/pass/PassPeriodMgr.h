#pragma once

#include <cstdint>

#include "framework/singleton/GSingleton.h"

// Keeps the periods of the gold pass.
class PassPeriodMgr : public GSingleton<PassPeriodMgr> {
public:
    void setup() override {}

    // PENDING(activities): the seconds to the end of the period
    int64_t GetActivityEndSeconds() const { return 0; }
};
