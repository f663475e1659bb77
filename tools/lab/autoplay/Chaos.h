#pragma once

#include <string>

#include "lab/play/Player.h"
#include "platform/core/Random.h"

// Everything that players, phones and networks do to a game unasked.
class Chaos {
public:
    Chaos(HeadlessGame& game, Player& player, uint64_t seed) : game(game), player(player), dice(seed) {}

    // Now and then does a few such things in a row. Returns what it did.
    std::string maybeStrike();
    // Brings the server back.
    void calmDown();

private:
    std::string strike();
    Vec2 anyPoint();
    Vec2 anyControl();
    void quickTap(Vec2 point, int pointerId = 0);
    void setServerUp(bool up);

    HeadlessGame& game;
    Player& player;
    Random dice;
    bool isServerUp = true;
};
