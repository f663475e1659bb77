#pragma once

#include <string>
#include <vector>

#include "enums/MyItemType.h"
#include "enums/RewardType.h"
#include "platform/core/Fields.h"

class Image;
class Text;

// One reward: an amount of something that the player holds, or a number of items for the board.
struct RewardData {
    // A marker for whoever built the list.
    std::string FIELD(tag);
    RewardType FIELD(type, RewardType::MyItem);
    MyItemType FIELD(itemType, MyItemType::INVALID);
    // The product, or the item kind again.
    int FIELD(id);
    // For a room or a decoration, its id.
    int FIELD(count, 1);

    RewardData& setMyItem(MyItemType kind, int amount);
    RewardData& setProduct(int productId, int amount);
    RewardData& setRoom(int roomId) { return setMyItem(MyItemType::Room, roomId); }
    RewardData& setDecorate(int decorateId) { return setMyItem(MyItemType::DecorateReward, decorateId); }

    // These four put the reward on screen, and are defined beside the reward cells in economy/rewards/. A button
    // on the image's node opens a product's merge chain, and is off for any other reward.
    void setIcon(const Ref<Image>& image) const;
    void setIconAndNum(const Ref<Image>& image, const Ref<Text>& text) const;
    static void setProductClick(RewardType type, int id, const Ref<Image>& image);
    // Hides the text for a reward that has no name.
    void setName(const Ref<Text>& text) const;

    // "MyItem,1,500|".
    std::string getLogString() const;

    // The merge key, equal for records of the same reward: "MyItem1", "Product10101", "MyItem104_1003".
    std::string ToString() const;
    bool countIsId() const { return type == RewardType::MyItem && ::countIsId(itemType); }

    bool operator==(const RewardData&) const = default;
};

namespace RewardDataListExtend {

// "MyItem,1,500|Product,10101,2".
std::string ToRewardLogString(const std::vector<RewardData>& list);

}  // namespace RewardDataListExtend
