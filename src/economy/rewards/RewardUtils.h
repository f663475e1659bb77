#pragma once

#include <string_view>
#include <vector>

#include "config/RewardData.h"
#include "platform/core/Callback.h"
#include "platform/core/OrderedMap.h"

class Node;
struct cfbt_reward;

// Reads rewards from the tables' texts, and shows them in cells.
class RewardUtils {
public:
    using CellCall = Callback<Ref<Node>, const RewardData&>;

    // The packaged template of a reward cell. Its children are "icon", "num", "info" and "bg".
    static constexpr const char* CellTemplate = "Prefabs/productCell";

    // Reads "kind,count|...", leaving out the rooms that the player has, and if asked the energy that the active
    // board does not use.
    static std::vector<RewardData> getRewardItemsByStr(std::string_view text, bool OnlyFitEnergy);
    // A kind that is listed twice has the later count.
    static OrderedMap<MyItemType, int> getRewardItemsDicByStr(std::string_view text, bool OnlyFitEnergy);
    // Reads "item[,count]|...", leaving out the items of side boards that the player lacks, and if asked those that
    // do not belong on the active board. Each item is listed once.
    static std::vector<RewardData> getRewardProductsByStr(std::string_view text, bool onlyFitBattleProduct);
    static OrderedMap<int, int> getRewardProductsDicByStr(std::string_view text, bool onlyFitBattleProduct);
    // Empty for an id that the table lacks.
    static std::vector<RewardData> GetRewardsByRewardID(int rewardId, bool OnlyFitEnergy = false,
                                                        bool onlyFitBattleProduct = false);

    // "x25", "x12.5k", "30m", "20%".
    static std::string getFormatCount(MyItemType itemType, int value);

    // Adds a copy of `cell`, or of the usual cell, for each distinct reward. A tap on a product opens its merge chain
    // unless `productClickCall` takes it.
    static std::vector<Ref<Node>> setContentShowItems(const Ref<Node>& content, const Ref<Node>& cell,
                                                      const std::vector<RewardData>& datas, bool showBg = false,
                                                      const CellCall& cellCall = {},
                                                      const CellCall& productClickCall = {}, bool isEnableBtn = true);
    // Fills and shows one cell. Given none, it makes one without a parent.
    static Ref<Node> SetProductInfo(Ref<Node> cell, const RewardData& data, bool showBg = false,
                                    const CellCall& cellCall = {}, const CellCall& productClickCall = {},
                                    bool isEnableBtn = true);
    // Adds a copy of `cell` under `content` for each item of the reward (not its products), with the item's icon and
    // its kind's words, which are given the count as `getFormatCount` writes it, or as it is. A room that the player
    // has stays hidden.
    static void showItemLines(const Ref<Node>& cell, const Ref<Node>& content, const cfbt_reward& reward,
                              bool isFormatCount);
    static void openMergeChain(int productId, bool isOrderShow = false);
    // A sibling that shows the same picture in the same place; nothing for a node without an image.
    static Ref<Node> getCopyImage(const Ref<Node>& rect);
};
