#pragma once

#include "platform/scene/Node.h"

class BasePass;

// Advertises a level pass that the player has not bought.
class BattlePassBanner : public Component {
public:
    void show(BasePass& pass);
};
