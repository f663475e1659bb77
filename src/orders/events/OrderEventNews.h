#pragma once

#include <functional>

// What the order events' calendar did, raised on the bus as `EEventName::OnOrderEventNews`. The calendar only announces
// it; the dialogs that show it listen (`OrderEventNewsShow`).
struct OrderEventNews {
    enum class Kind {
        NewDay,     // a new day of the main board began
        HintAdded,  // the coming event hints at one more item
        Evaluated,  // the event `eventId` ended and is rated; its reward, if any, is booked under `ticket`
    };

    Kind kind;
    int eventId = 0;
    // Of a new day: its number, and the days until the planned event `eventId` (0 on its day, below 0 for none). The
    // news carries them, since another day may have begun before its dialog shows.
    int day = 0;
    int daysLeft = -1;
    int ticket = 0;

    // Raises it on the bus.
    static void raise(Kind kind, int eventId = 0);
    static void raise(const OrderEventNews& news);
    // Whether the rating of an event is still shown, which the dialogs answer.
    static std::function<bool()>& ratingShown();
};
