#pragma once

#include "shell/ui/BasePop.h"

// Tells the player that the tower challenge is coming.
class TowerPreparePanel : public BasePop {
public:
    // PENDING(rankings): queue the dialog once, from its level on
    static void check() {}

private:
    // PENDING(rankings): the dialog and its template
    void setup() override {}
};
