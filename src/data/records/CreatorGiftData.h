#pragma once

#include "platform/core/Fields.h"

// The generator gift of one board.
struct CreatorGiftData {
    // Generator taps on each line since its last offer.
    OrderedMap<int, int> FIELD(lineCreateCount);
    int FIELD(id);
    int FIELD(line);
    int FIELD(creatorId);
    // The local stamp at which the offer ends.
    int64_t FIELD(timestamp);
    bool FIELD(isAutoPop);
    bool FIELD(isOpen);
    int FIELD(storeId);
};
