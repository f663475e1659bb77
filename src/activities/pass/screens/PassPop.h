#pragma once

#include "shell/ui/BasePop.h"

// The screen of the gold pass.
class PassPop : public BasePop {
    // PENDING(activities): the screen and its template
    void setup() override {}
};
