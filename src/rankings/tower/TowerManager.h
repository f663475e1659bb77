#pragma once

#include "framework/singleton/GSingleton.h"

struct cf_tower;

// Runs the weekly tower challenge.
class TowerManager : public GSingleton<TowerManager> {
public:
    // PENDING(rankings): choose the week's row
    void setup() override {}

    // The row of the running week.
    const cf_tower* cfg = nullptr;
};
