#pragma once

#include <string>

#include "platform/core/Ref.h"

class OrderBase;
struct RewardData;
struct cf_storyDialogBase;

// What the order cards and the customers' stories did, raised on the bus as `EEventName::OnOrderNews` where it
// happens. The rules only announce it; the flights, dialogs and speech bubbles that show it listen (`OrderNewsShow`).
struct OrderNews {
    enum class Kind {
        RewardFlies,           // `card` has paid `reward`, booked as `tag`, which flies off from it only to show;
                               // the card closes as the flight lands
        FreeSpinsWon,          // a paid order held free spins: the slot machine opens for them
        AdPrizePaid,           // the ad card's surprise `reward`, booked as `tag`, was paid
        ProductAsked,          // the player asks how the product `productId` is made
        SpecialProductsAsked,  // the player asks what a special order may ask for
        SpecialTimeUp,         // the special `card`'s customer has waited long enough: keep them waiting, or let go
        LineSaid,              // `card`'s customer says `line`, told by `teller`
        LineEnded,             // the line that `teller` told is over
        DayBegun,              // a new order day has begun: the top bar shows its number
    };

    Kind kind;
    Ref<OrderBase> card;
    const RewardData* reward = nullptr;
    std::string tag;
    int productId = 0;
    const cf_storyDialogBase* line = nullptr;
    // Who tells a story: each teller has one line out at a time.
    const void* teller = nullptr;

    // Raises it on the bus.
    static void raise(const OrderNews& news);
};
