#pragma once

#include "framework/singleton/GSingleton.h"

// Asks the live features, in a fixed order, whether they have a dialog to show.
class TriggerPopMgr : public GSingleton<TriggerPopMgr> {
public:
    void setup() override {}

    // PENDING(activities): refresh the passes' periods, then run the chain of automatic pops
    void refresh(bool /*isLevelUp*/) {}
};
