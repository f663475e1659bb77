#pragma once

struct OrderEventNews;

// Opens the dialogs of what the order events' calendar announces.
namespace OrderEventNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const OrderEventNews& news);

}  // namespace OrderEventNewsShow
