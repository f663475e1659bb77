#pragma once

#include "lab/play/Player.h"
#include "support/BareTest.h"

// A game that is not yet started, and somebody to play it: begin with `player.startSeasoned()` or `game.start()`.
class PlayTest : public BareTest {
protected:
    void SetUp() override {}

    Player player{game};
};
