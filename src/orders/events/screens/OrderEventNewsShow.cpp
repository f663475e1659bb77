#include "orders/events/screens/OrderEventNewsShow.h"

#include "framework/events/EEvent.h"
#include "orders/events/OrderEventNews.h"
#include "orders/events/screens/OrderEventEvaluate.h"
#include "orders/events/screens/OrderEventNewDay.h"
#include "orders/events/screens/OrderEventPre.h"
#include "shell/ui/GUIManager.h"

void OrderEventNewsShow::listen() {
    EEvent::ins().On(EEventName::OnOrderEventNews, [](const OrderEventNews& news) { show(news); });
    OrderEventNews::ratingShown() = [] { return static_cast<bool>(GUIManager::findPop<OrderEventEvaluate>()); };
}

void OrderEventNewsShow::show(const OrderEventNews& news) {
    using enum OrderEventNews::Kind;
    switch (news.kind) {
        case NewDay: GUIManager::addPop<OrderEventNewDay>(); return;
        case HintAdded: GUIManager::addPop<OrderEventPre>(); return;
        case Evaluated: GUIManager::addPop<OrderEventEvaluate>()->show(news.eventId); return;
    }
}
