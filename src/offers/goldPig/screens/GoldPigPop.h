#pragma once

#include "shell/ui/BasePop.h"

// The dialog of the gold pig.
class GoldPigPop : public BasePop {
    // PENDING(offers): the dialog and its template
    void setup() override {}
};
