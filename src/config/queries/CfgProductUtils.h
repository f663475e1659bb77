#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/ProductBornData.h"

enum class BattleType : int;
struct cfbt_product;
struct cfbt_productCreator;
struct cfbt_productLine;

// Questions about merge lines and about the lists that items are born from. What is unknown is logged, never thrown.
class CfgProductUtils {
public:
    // Where an item stands in its line. The fractions are of the line's length: 1 is its last item.
    struct MergeInfo {
        int mergeId = 0;
        float selfPercent = 0;
        float mergePercent = 0;
        int maxLevel = 1;
    };

    struct WeightedIds {
        std::vector<int> ids;
        std::vector<int> weights;
    };

    struct BornList {
        std::vector<ProductBornData> datas;
        std::vector<int> weights;
        // Whether the filter let an item of a generator line through.
        bool isCreateCreator = false;
    };

    // The generator lines that the player owns. Items of other generator lines are left out of a born list,
    // unless nothing would remain.
    using CreatorFilter = std::optional<std::vector<int>>;

    static MergeInfo getMergeInfo(const cfbt_product& cfg);
    // The items one level above and one below, or 0.
    static int getMergeId(const cfbt_product& cfg) { return getMergeInfo(cfg).mergeId; }
    static int getSplitId(const cfbt_product& cfg);
    // The items of the item's line, lowest first.
    static std::vector<int> getMergeGraph(const cfbt_product& cfg);
    // The lines of one tab of the merge chart, in the order shown.
    static std::vector<const cfbt_productLine*> getMergeLinesByType(int tp);
    static std::vector<const cfbt_productLine*> GetBattleTypeProductLine(BattleType battleType);
    static const cfbt_productLine* getProductLineCfg(int productId);
    // Finds the line without the item's own row, which may not have been read yet.
    static const cfbt_productLine* getProductLineCfgByLines(int productId);

    // `DataCfg::GetProductCreator`, with a line in the log for an unknown id.
    static const cfbt_productCreator* findCreator(int creatorId);
    // The items that a generator makes.
    static std::vector<int> getCreateIds(const cfbt_productCreator& creatorCfg);
    // The lines that a generator item opens for orders.
    static std::vector<int> getCreateLines(int productId);
    // Reads "item,weight|...".
    static WeightedIds getCreateProductIds(std::string_view productstr);
    // Reads "item,state,weight|...".
    static BornList getCreateProductBornDatas2(std::string_view productstr, const CreatorFilter& creatorIds = {});
};
