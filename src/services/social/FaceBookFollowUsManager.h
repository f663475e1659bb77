#pragma once

#include "framework/singleton/Singleton.h"

// The one-time reward for a visit to the game's social page.
class FaceBookFollowUsManager : public Velmo::Singleton::Singleton<FaceBookFollowUsManager> {
public:
    bool IsOpenActivity() const;
    bool IsGetActivityReward() const;
    bool isAutoPop() const;

    // Queues the invitation if it is due and has never come up by itself.
    bool TryPop() const;
};
