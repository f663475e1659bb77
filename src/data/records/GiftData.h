#pragma once

#include "enums/GiftGearType.h"
#include "platform/core/Fields.h"

// A gift pack on offer.
struct GiftData {
    int FIELD(id);
    // The day of the year that `popCount` belongs to.
    int FIELD(day);
    GiftGearType FIELD(giftGearType);
    // Pops allowed in a day, and pops left today.
    int FIELD(popCountAll);
    int FIELD(popCount);
    // The local stamp at which the offer ends, or -1 for never.
    int64_t FIELD(timeStamp, -1);
};

// A triggered gift that waits for its turn.
struct EventGiftCacheInfo {
    GiftGearType FIELD(giftGearType);
    // An extra product for the dialog, or 0.
    int FIELD(paramInt);
};
