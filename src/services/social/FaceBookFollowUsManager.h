#pragma once

#include "framework/singleton/Singleton.h"

// Offers a reward for following the game.
class FaceBookFollowUsManager : public Velmo::Singleton::Singleton<FaceBookFollowUsManager> {
public:
    // PENDING(services): queue the panel once, from its level on
    void TryPop() {}
};
