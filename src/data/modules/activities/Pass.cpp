#include "data/modules/activities/Pass.h"

#include "data/store/AssembleDB.h"

namespace DataCenter {
namespace {

bool isClaimed(DBList<bool>& claims, int index) {
    if (index >= claims.Count()) claims.AddRange(std::vector<bool>(index + 1 - claims.Count()));
    return claims[index];
}

}  // namespace

bool Pass::isFreeReward(int index) {
    return isClaimed(FreePassReward, index);
}

bool Pass::isPaidReward(int index) {
    return isClaimed(PaidPassReward, index);
}

// Older versions had one period, and a flag for having bought it.
void Pass::ReadLocalData() {
    constexpr int firstPeriod = 1;
    if (Asse->Read<int>("isPurchase") != 1) return;
    BuyRecord.AddOnce(firstPeriod);
    Asse->Write("isPurchase", 0);
}

}  // namespace DataCenter
