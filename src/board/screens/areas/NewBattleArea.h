#pragma once

#include <vector>

#include "shell/ui/BasePop.h"

class Button;

// Tells the player, once, that there are boards beyond the main one.
class NewBattleArea : public BasePop {
public:
    // Queues the notice if it is due; for after a level-up.
    static void check();

private:
    void setup() override;

    Ref<Button> FIELD(_UnlockBtn);
    Ref<Button> FIELD(_CloseBtn);
    // The first of each is for while the first time board is running, the second for any other day.
    std::vector<Ref<Node>> FIELD(descs);
    std::vector<Ref<Node>> FIELD(icons);
};
