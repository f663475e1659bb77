#pragma once

#include "framework/singleton/MonoSingleton.h"

// Looks after the decorations of the rooms.
class DecorateManager : public Velmo::Singleton::MonoSingleton<DecorateManager> {
public:
    // A decoration's id reads room, step and decoration number, the last two in two digits each.
    static void ParseDecorateID(int decorateId, int& ancientId, int& stepId, int& selectIndex) {
        ancientId = decorateId / 10000;
        stepId = decorateId / 100 % 100;
        selectIndex = decorateId % 100;
    }

    // A decoration whose room has not been started waits for it.
    void UnlockSpecialDecorate(int decorateId);
    // Hands the waiting decorations to the rooms that have since been started.
    void CheckAddCacheSpecialDecorate();
};
