#include "economy/EconomyNews.h"

#include "framework/events/EEvent.h"

void EconomyNews::raise(const EconomyNews& news) {
    EEvent::ins().Emit(EEventName::OnEconomyNews, news);
}
