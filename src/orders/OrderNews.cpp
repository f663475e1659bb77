/*
 * Puts order news on the event bus under one event name.
 */
#include "orders/OrderNews.h"

#include "framework/events/EEvent.h"

void OrderNews::raise(const OrderNews& news) {
    EEvent::ins().Emit(EEventName::OnOrderNews, news);
}
