#pragma once

#include "platform/core/Callback.h"
#include "platform/core/PerRun.h"

// Entry points that the whole game shares.
class GameManager {
public:
    // -1 while there is no level table.
    static int MaxLevel();
    // `pro` is the player's stars as a share of those that the level needs.
    static bool canLevelUp(float& pro);
    static bool canLevelUp();
    // Set while the level-up dialog is held back behind another screen.
    static inline PerRun<bool> hasLevelUpPop;

    // Blocks the screen for that long at most. While it is open, a further call's `endCall` is dropped.
    static void OpenWaiting(float closeTime, Callback<> endCall = {});
    static void CloseWaiting();

    // These hand an address to the system.
    static void DoGoStore(bool isRateScore = false);
    static void SendMail();
    static void ShowPrivacy();
    static void ShowTermsOfUse();
};
