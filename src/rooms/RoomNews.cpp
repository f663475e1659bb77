/*
 * Puts a room announcement on the event bus for its listeners.
 */
#include "rooms/RoomNews.h"

#include "framework/events/EEvent.h"

void RoomNews::raise(const RoomNews& news) {
    EEvent::ins().Emit(EEventName::OnRoomNews, news);
}
