#pragma once

#include "platform/core/Fields.h"

// How far a board has grown today.
struct MapCreateData {
    int FIELD(dayOfYear);
    int FIELD(dayExtendTileCount);
    // The local stamp of the next growth, or 0 once the day's limit is reached.
    int64_t FIELD(nextRefreshTime);
};
