#pragma once

#include "framework/singleton/Singleton.h"

// Invites a paying guest to sign in, once.
class LoginGuideManager : public Velmo::Singleton::Singleton<LoginGuideManager> {
public:
    void TryPop();

    bool isPay = false;
};
