#pragma once

#include "shell/ui/BasePop.h"

// The dialog that sells the gold pass.
class GoldPassPayPop : public BasePop {
public:
    // Where it was opened from, for analytics.
    std::string logTag;

private:
    // PENDING(activities): the dialog and its template
    void setup() override {}
};
