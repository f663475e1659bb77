#pragma once

#include "data/store/Saved.h"

namespace DataCenter {

// -1 means not set yet. Dates are day numbers on the device's clock.
class IVip : public AbsDataModel {
public:
    Saved<int> Point{this, "point", Save, Remote, -1};
    Saved<int64_t> LastPurchaseDate{this, "lastPurchaseDate", Save, Remote, -1};
    Saved<int64_t> LastReducePointDate{this, "lastReducePointDate", Save, Remote, -1};
};

// The hidden spending tier.
class Vip final : public IVip {};

}  // namespace DataCenter
