#pragma once

#include "shell/ui/BasePop.h"

class Button;

// A fixed note about the items that special customers ask for.
class SpecialProductMergeInfo : public BasePop {
private:
    void setup() override;

    Ref<Button> FIELD(closeButton);
    Ref<Button> FIELD(closeButtonBg);
};
