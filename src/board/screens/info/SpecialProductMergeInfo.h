#pragma once

#include "shell/ui/BasePop.h"

class Button;

// A fixed note on how the mood of a special customer decides the reward.
class SpecialProductMergeInfo : public BasePop {
private:
    void setup() override;

    Ref<Button> FIELD(closeButton);
    Ref<Button> FIELD(closeButtonBg);
};
