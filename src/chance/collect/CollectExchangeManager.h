#pragma once

#include "framework/singleton/GSingleton.h"

// Runs the collect exchange.
class CollectExchangeManager : public GSingleton<CollectExchangeManager> {
public:
    void setup() override {}

    // PENDING(chance): follow the activity's schedule
    void refresh(bool /*forcePop*/) {}
};
