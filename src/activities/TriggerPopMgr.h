#pragma once

#include "framework/singleton/GSingleton.h"

// Gives each feature its turn to queue an automatic pop, after a change of layer or a level-up.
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
