#pragma once

#include "shell/ui/BasePop.h"

// The screen of the wishing pool.
class WishingPop : public BasePop {
    // PENDING(chance): the screen and its template
    void setup() override {}
};
