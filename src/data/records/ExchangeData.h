#pragma once

#include "platform/core/Fields.h"

// An offer of one generator for another, plus gems.
struct ExchangeData {
    int FIELD(targetId);
    int FIELD(materialId);
    int FIELD(price);

    bool operator==(const ExchangeData&) const = default;
};
