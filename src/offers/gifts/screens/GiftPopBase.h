#pragma once

#include "shell/ui/BasePop.h"

// The base of the dialogs that offer a gift pack.
class GiftPopBase : public BasePop {
    // PENDING(offers): what all gift dialogs share
    void setup() override {}
};
