#pragma once

#include "shell/ui/BasePop.h"

// Lists the running activities.
class ActivityEntrancePop : public BasePop {
    // PENDING(activities): the list and its template
    void setup() override {}
};
