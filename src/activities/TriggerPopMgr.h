#pragma once

#include "framework/singleton/GSingleton.h"

// Gives each feature its turn to queue an automatic pop, when the player arrives on a main layer or levels up.
// The order of the turns is the order in which the player sees the pops.
class TriggerPopMgr : public GSingleton<TriggerPopMgr> {
public:
    void setup() override;
    // The turns come a moment later.
    void refresh(bool isLevelUp = false);

private:
    void onLevelUp();
    void runChain(bool isLevelUp);
    void CheckPass();
    void CheckGoldPigPop();
    void CheckRate();
    void trimQueue();
};
