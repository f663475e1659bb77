#pragma once

#include "framework/singleton/MonoSingleton.h"

// Looks after the decorations of the rooms.
class DecorateManager : public Velmo::Singleton::MonoSingleton<DecorateManager> {
public:
    // A decoration whose room has not been started waits for it.
    void UnlockSpecialDecorate(int decorateId);
    // Hands the waiting decorations to the rooms that have since been started.
    void CheckAddCacheSpecialDecorate();
};
