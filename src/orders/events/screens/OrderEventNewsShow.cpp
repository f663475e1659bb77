/*
 * Turns the calendar's news into dialogs. listen subscribes to the bus and supplies the answer to
 * whether a rating is showing, and show picks the dialog by the kind of news. Hints and ratings
 * open at once, while new days pass through a queue.
 */
#include "orders/events/screens/OrderEventNewsShow.h"

#include <deque>

#include "framework/events/EEvent.h"
#include "orders/events/OrderEventNews.h"
#include "orders/events/screens/OrderEventEvaluate.h"
#include "orders/events/screens/OrderEventNewDay.h"
#include "orders/events/screens/OrderEventPre.h"
#include "platform/core/PerRun.h"
#include "shell/ui/GUIManager.h"

namespace {

// New days greeted one after the other, in the order they began: a dialog opened later would stand over the earlier.
struct NewDays {
    // Set while a greeting is open, which holds back the days in `waiting`.
    Ref<OrderEventNewDay> shown;
    std::deque<OrderEventNews> waiting;
};

PerRun<NewDays> newDays;

void greetNext() {
    if (newDays->shown || newDays->waiting.empty()) return;
    const OrderEventNews day = newDays->waiting.front();
    newDays->waiting.pop_front();
    // The callback must clear `shown` before it calls greetNext, which would otherwise return at
    // once and leave the queue stuck. If days 4 and 5 begin together, 4 is greeted and 5 waits for
    // this callback.
    newDays->shown = GUIManager::addPop<OrderEventNewDay>([] {
        newDays->shown = nullptr;
        greetNext();
    });
    newDays->shown->show(day);
}

void greet(const OrderEventNews& day) {
    newDays->waiting.push_back(day);
    greetNext();
}

}  // namespace

void OrderEventNewsShow::listen() {
    EEvent::ins().On(EEventName::OnOrderEventNews, [](const OrderEventNews& news) { show(news); });
    OrderEventNews::ratingShown() = [] { return static_cast<bool>(GUIManager::findPop<OrderEventEvaluate>()); };
}

void OrderEventNewsShow::show(const OrderEventNews& news) {
    using enum OrderEventNews::Kind;
    switch (news.kind) {
        case NewDay: return greet(news);
        case HintAdded: GUIManager::addPop<OrderEventPre>(); return;
        case Evaluated: GUIManager::addPop<OrderEventEvaluate>()->show(news.eventId, news.ticket); return;
    }
}
