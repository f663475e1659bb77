#pragma once

#include "shell/ui/BasePop.h"

// The dialog for signing in and out.
class LoginPanel : public BasePop {
    void setup() override;
};
