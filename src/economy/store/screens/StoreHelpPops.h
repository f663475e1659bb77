#pragma once

#include "shell/ui/BasePop.h"

// Two dialogs that only explain. Their templates close them, by the button or by a tap beside the panel.

class StoreGiftChooseTip : public BasePop {
    void setup() override {}
};

class StoreExchangeHelp : public BasePop {
    void setup() override {}
};
