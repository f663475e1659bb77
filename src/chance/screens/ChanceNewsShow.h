#pragma once

struct ChanceNews;

// Shows what the games of chance announce, as they announce it.
namespace ChanceNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const ChanceNews& news);

}  // namespace ChanceNewsShow
