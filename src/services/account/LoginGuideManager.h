#pragma once

#include "framework/singleton/Singleton.h"

// Invites a paying guest to sign in, once.
class LoginGuideManager : public Velmo::Singleton::Singleton<LoginGuideManager> {
public:
    // PENDING(services): open the account dialog for a guest who has paid
    void TryPop() {}

    bool isPay = false;
};
