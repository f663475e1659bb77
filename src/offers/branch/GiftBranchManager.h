#pragma once

#include "framework/singleton/GSingleton.h"

// Runs the tasks of the branch gift.
class GiftBranchManager : public GSingleton<GiftBranchManager> {
public:
    void setup() override {}

    // PENDING(offers): start the tasks of the store row that was taken
    void setGiftBranchStoreId(int /*storeId*/) {}
};
