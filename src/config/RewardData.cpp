/*
 * Fills in reward records, and writes them as merge keys and log lines.
 */
#include "config/RewardData.h"

RewardData& RewardData::setMyItem(MyItemType kind, int amount) {
    type = RewardType::MyItem;
    itemType = kind;
    id = static_cast<int>(kind);
    count = amount;
    return *this;
}

RewardData& RewardData::setProduct(int productId, int amount) {
    type = RewardType::Product;
    id = productId;
    count = amount;
    return *this;
}

std::string RewardData::ToString() const {
    // A room keeps its id in `count`, so without that number two different rooms would share one
    // key.
    return countIsId() ? fmt::format("{}{}_{}", type, id, count) : fmt::format("{}{}", type, id);
}

std::string RewardData::getLogString() const {
    return fmt::format("{},{},{}|", type, id, count);
}

std::string RewardDataListExtend::ToRewardLogString(const std::vector<RewardData>& list) {
    std::string text;
    for (const RewardData& reward : list) text += reward.getLogString();
    // Drops the "|" after the last entry. An empty list has none, and `pop_back` needs a
    // character.
    if (!text.empty()) text.pop_back();
    return text;
}
