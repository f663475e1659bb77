#pragma once

#include "data/store/Saved.h"

namespace DataCenter {

class ISlot : public AbsDataModel {
public:
    // How many of the scripted spins have been used.
    Saved<int> SlotIndex{this, "slotIndex", Save, Remote};
    // The present weight of each row of the two probability tables.
    DBList<int> Weights{this, "weights", Permanent, Local};
    DBList<int> WeightsThree{this, "weightsThree", Permanent, Local};
    // Spins bought today.
    Saved<int> BuyCount{this, "buyCount", Save, Remote};
    Saved<bool> AutoPop{this, "autoPop", Save, Remote};
};

// The slot machine.
class Slot final : public ISlot {};

}  // namespace DataCenter
