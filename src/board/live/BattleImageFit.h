#pragma once

#include "enums/BattleType.h"
#include "platform/scene/Component.h"

// Shows its node on one board only.
class BattleImageFit : public Component {
public:
    void start() override;

private:
    BattleType FIELD(battleType, BattleType::battle);
};
