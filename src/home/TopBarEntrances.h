#pragma once

// Gives the top bar its way into the features that it hosts: the store, the energy store and its gift, the level's
// rewards, the weekly card, and what it asks of the board that is played.
void installTopBarEntrances();
