/*
 * Sends the news of event days through the shared emitter and keeps a replaceable function that
 * tells whether the rating is showing, which answers no by default.
 */
#include "orders/events/OrderEventNews.h"

#include "framework/events/EEvent.h"
#include "platform/core/PerRun.h"

namespace {

struct Rating {
    std::function<bool()> shown = [] { return false; };
};

PerRun<Rating> rating;

}  // namespace

void OrderEventNews::raise(Kind kind, int eventId) {
    raise(OrderEventNews{.kind = kind, .eventId = eventId});
}

void OrderEventNews::raise(const OrderEventNews& news) {
    EEvent::ins().Emit(EEventName::OnOrderEventNews, news);
}

std::function<bool()>& OrderEventNews::ratingShown() {
    return rating->shown;
}
