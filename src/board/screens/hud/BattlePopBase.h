#pragma once

#include "shell/ui/BasePop.h"

class GBattle;

// The base of the dialogs that belong to a board. One that has not been given its board does not show.
class BattlePopBase : public BasePop {
public:
    void setHolder(const Ref<GBattle>& holder) { battle = holder; }
    bool canPop() override { return static_cast<bool>(battle); }
    void setup() override {}

    Ref<GBattle> battle;
};
