#pragma once

struct BoardNews;

// Shows what the board's rules announce, in the order in which they announce it.
namespace BoardNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const BoardNews& news);

}  // namespace BoardNewsShow
