#pragma once

struct OfferNews;

// Shows what the offers' rules announce, as they announce it.
namespace OfferNewsShow {

// Listens to the bus, and opens the gift dialogs, for the run that is starting.
void listen();
void show(const OfferNews& news);

}  // namespace OfferNewsShow
