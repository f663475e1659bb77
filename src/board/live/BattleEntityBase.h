#pragma once

#include "platform/scene/Component.h"

class GBattle;

// The base of the components that belong to one board.
class BattleEntityBase : public Component {
public:
    virtual void setHolder(const Ref<GBattle>& holder) { battle = holder; }

    Ref<GBattle> battle;
};
