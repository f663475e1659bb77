#pragma once

#include <string>

#include "lab/autoplay/Ledger.h"
#include "lab/play/Player.h"
#include "platform/core/Random.h"

// Everything that players, phones and networks do to a game unasked.
class Chaos {
public:
    Chaos(HeadlessGame& game, Player& player, Ledger& ledger, uint64_t seed)
        : game(game), player(player), ledger(ledger), dice(seed) {}

    // Now and then does a few such things in a row, and gives each to the ledger. Returns what it did.
    std::string maybeStrike();
    // Brings the server back.
    void calmDown();

private:
    std::string strike();
    // Whether the last strike was one that may grant and take nothing.
    bool wasFault = false;
    Vec2 anyPoint();
    Vec2 anyControl();
    void quickTap(Vec2 point, int pointerId = 0);
    void setServerUp(bool up);

    HeadlessGame& game;
    Player& player;
    Ledger& ledger;
    Random dice;
    bool isServerUp = true;
};
