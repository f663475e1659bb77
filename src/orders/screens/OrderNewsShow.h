#pragma once

struct OrderNews;

// Shows what the order cards and the customers' stories announce, as they announce it.
namespace OrderNewsShow {

// Listens to the bus for the run that is starting.
void listen();
void show(const OrderNews& news);

}  // namespace OrderNewsShow
