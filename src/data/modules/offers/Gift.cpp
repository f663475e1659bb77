/*
 * Gives typed access to the string-keyed maps of the gift module. Gear numbers, task indexes and
 * board names are turned into keys the same way for reading and writing, so both sides meet on one
 * entry.
 */
#include "data/modules/offers/Gift.h"

namespace DataCenter {

std::shared_ptr<GiftData> Gift::getGiftData(GiftGearType gear) const {
    return GiftData.valueOr(formatKey(static_cast<int>(gear)));
}

// The leading `::` is needed: inside the class, `GiftData` names the map field and not the record
// type.
void Gift::setGiftData(GiftGearType gear, std::shared_ptr<::GiftData> data) {
    GiftData.Set(formatKey(static_cast<int>(gear)), std::move(data));
}

bool Gift::IsReceivedGiftBranchReward(int taskIndex) const {
    // Presence is what counts, not the stored 1. Clearing the map makes every task read as not
    // received.
    return GiftBranchReceivedRecord.contains(taskIndexKey(taskIndex));
}

void Gift::ReceivedGiftBranchRewardByIndex(int taskIndex) {
    GiftBranchReceivedRecord.Set(taskIndexKey(taskIndex), 1);
}

void Gift::AddGiftBranchOrderCount(BattleType battleType, int addCount) {
    GiftBranchOrderCount.Increase(enumName(battleType), addCount);
}

int Gift::GetGiftBranchOrderCount(BattleType battleType) const {
    return GiftBranchOrderCount.valueOr(enumName(battleType));
}

void Gift::AddGiftBranchOrderSpecialCount(BattleType battleType, int addCount) {
    GiftBranchOrderSpecialCount.Increase(enumName(battleType), addCount);
}

int Gift::GetGiftBranchOrderSpecialCount(BattleType battleType) const {
    return GiftBranchOrderSpecialCount.valueOr(enumName(battleType));
}

}  // namespace DataCenter
