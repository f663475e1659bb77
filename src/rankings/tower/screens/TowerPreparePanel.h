#pragma once

#include "shell/ui/BasePop.h"

class Button;

// Tells the player once that the tower challenge has come.
class TowerPreparePanel : public BasePop {
public:
    // Queues it once, from its level on.
    static void check();

private:
    void setup() override;

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(okBtn);
};
