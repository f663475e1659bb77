#pragma once

#include "shell/ui/BasePop.h"

// Asks the player to rate the game.
class RatePop : public BasePop {
    // PENDING(services): the dialog and its template
    void setup() override {}
};
