#pragma once

struct ActivityNews;

// Shows what the activities' rules announce, as they announce it.
namespace ActivityNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const ActivityNews& news);

}  // namespace ActivityNewsShow
