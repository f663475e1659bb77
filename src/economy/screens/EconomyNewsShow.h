#pragma once

struct EconomyNews;

// Shows what the rewards', energy's, store's and adverts' rules announce, as they announce it.
namespace EconomyNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const EconomyNews& news);

}  // namespace EconomyNewsShow
