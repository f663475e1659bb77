#pragma once

struct RoomNews;

// Shows what the rooms' rules announce, as they announce it.
namespace RoomNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const RoomNews& news);

}  // namespace RoomNewsShow
