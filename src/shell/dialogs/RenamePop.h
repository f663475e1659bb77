#pragma once

#include "shell/ui/BasePop.h"

class Button;
class TextField;

// Lets the player change their name. A blank one is not stored.
class RenamePop : public BasePop {
    void setup() override;
    void okClick();

    Ref<TextField> FIELD(ifName);
    Ref<Button> FIELD(okBtn);
    Ref<Button> FIELD(closeBtn);
};
