#pragma once

#include "framework/singleton/GSingleton.h"

enum class BattleType : int;
enum class OrderType : int;

// Runs the tasks of the branch gift.
class GiftBranchManager : public GSingleton<GiftBranchManager> {
public:
    void setup() override {}

    // PENDING(offers): start the tasks of the store row that was taken
    void setGiftBranchStoreId(int /*storeId*/) {}
    // PENDING(offers): count the order for the running task
    void OnFinishTask(BattleType /*battleType*/, OrderType /*orderType*/, int /*count*/) {}
};
