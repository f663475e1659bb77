/*
 * Stores the newest ticket for each image, and a request is the latest while its own ticket is the
 * one stored.
 */
#include "assets/textures/PictureRequest.h"

#include "platform/core/OrderedMap.h"
#include "platform/core/PerRun.h"

namespace {

PerRun<OrderedMap<const void*, int>> latestTickets;
PerRun<int> lastTicket;

}  // namespace

PictureRequest::PictureRequest(AnyRef target) : image(std::move(target)), ticket(++*lastTicket) {
    latestTickets->set(image.identity(), ticket);
}

void PictureRequest::cancelFor(const AnyRef& image) {
    latestTickets->erase(image.identity());
}

bool PictureRequest::claim() const {
    // With tickets 5 and 6 for one image, 5 fails and leaves the entry alone, then 6 succeeds and
    // erases it, so a second claim fails.
    return latestTickets->valueOr(image.identity()) == ticket && latestTickets->erase(image.identity());
}
