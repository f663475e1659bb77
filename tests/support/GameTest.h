#pragma once

#include "support/BareTest.h"

// The whole game on a new profile, started and showing the main board. To prepare something before the start,
// do it in a derived fixture's constructor, or derive from BareTest and call game.start().
class GameTest : public BareTest {
protected:
    void SetUp() override { game.start(); }
};
