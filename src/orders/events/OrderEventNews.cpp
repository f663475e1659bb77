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
    EEvent::ins().Emit(EEventName::OnOrderEventNews, OrderEventNews{kind, eventId});
}

std::function<bool()>& OrderEventNews::ratingShown() {
    return rating->shown;
}
