#pragma once

#include "framework/singleton/GSingleton.h"
#include "platform/core/Signal.h"
#include "platform/scene/Node.h"

// Runs the gold pass.
class PassManager : public GSingleton<PassManager> {
public:
    void setup() override {}

    enum class GoldPassState { NoStart, During, End };

    // PENDING(activities): answer from the pass's period
    GoldPassState CheckGoldPass() { return GoldPassState::NoStart; }
    // PENDING(activities): run the start or the end of the period
    void Trigger() {}
    // PENDING(activities): show `redObj` while a reward waits
    void PassRedPoint() {}
    // PENDING(activities): mark the period as bought, and raise `buySuccCB`
    void BuySuccess() {}
    // PENDING(activities): the levels reached
    int curLevel() const { return 0; }

    Signal<> buySuccCB;
    // The red dot of the home screen's entry.
    Ref<Node> redObj;
};
