#pragma once

#include <string>
#include <vector>

// The player's progress as sorted lines of text: level, item counts, rooms, the main board's items and orders, and
// the saved items and orders of the side boards.
// What only time changes (energy and the charges of generators) is left out.
std::vector<std::string> describeProgress();

// Throws for a negative count, and for an item and a tile that disagree about each other.
void checkSoundness();

// They burst by themselves, and leave a coin.
bool hasBubbles();

int mainRoomsFinished();
