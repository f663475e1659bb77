#pragma once

#include "platform/ui/Button.h"
#include "shell/ui/BasePop.h"

// Asks for a rating in the store. Putting it off counts one toward the two that end the asking; rating counts both.
class RatePop : public BasePop {
    void setup() override;
    // The back key puts it off as the later button does.
    void onBackKey() override { btnClose(); }
    void btnClose();
    void rate();

    Ref<Button> FIELD(closeButton);
    Ref<Button> FIELD(nextButton);
    Ref<Button> FIELD(rateButton);
};
