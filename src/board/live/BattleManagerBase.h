#pragma once

#include "platform/core/Ref.h"

class GBattle;

// The base of the managers of one board, which creates and owns them. Derive with
// `using BattleManagerBase::BattleManagerBase;` or a constructor that takes the board.
class BattleManagerBase : public Object {
public:
    explicit BattleManagerBase(Ref<GBattle> battle) : battle(std::move(battle)) {}

    // Runs as the board is destroyed, while every manager still exists.
    virtual void destroy() {}

    const Ref<GBattle> battle;
};
