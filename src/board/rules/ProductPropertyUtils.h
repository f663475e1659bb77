#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "enums/BattlePropertyType.h"
#include "enums/ProductState.h"
#include "framework/singleton/GSingleton.h"

class GBattle;
class Product;
struct cfbt_product;
struct cfbt_productCommon;

// The tables that rule bubbles, ad speed-ups and gold prices.
class ProductPropertyUtils : public GSingleton<ProductPropertyUtils> {
public:
    void setup() override;
    // Reads the tables, once for each load of the constants.
    void init();

    // Rolls for the bubble that a merge result brings.
    std::optional<ProductState> getBubbleBorn(const Product& product) const;
    // A bubble's life in seconds.
    int getBubbleCd(const Product& product) const;

    const cfbt_productCommon& GetProductCommon(const GBattle& battle, int id) const;
    int getAdSpeedCount(const GBattle& battle, const cfbt_product& cfg) const;
    float getSpeedupRate(const GBattle& battle, const cfbt_product& cfg) const;
    // Draws what a burst bubble leaves behind; 0 for nothing.
    int getBubbleBecomeProduct(const GBattle& battle, const cfbt_product& cfg) const;

    int getGoldPrice(const cfbt_product& cfg) const;
    // With a premium that is drawn anew by each call.
    int getStoreGoldPrice(const cfbt_product& cfg) const;

private:
    struct BubbleCdData {
        float percent;
        int cd;
    };
    // For the line positions above `percentMin`, up to and including `percentMax`.
    struct BubbleBornData {
        float percentMin;
        float percentMax;
        bool canBorn = false;
        ProductState state = ProductState::Bubble;
        int probability = 0;
    };
    using Properties = std::unordered_map<int, const cfbt_productCommon*>;

    void reload();
    void readBubbleCds(std::string_view text);
    static void readBubbleBirths(std::string_view text, std::vector<BubbleBornData>& list);
    void readProperties();

    std::vector<BubbleCdData> bubbleCdDatas;
    std::vector<BubbleBornData> bubbleBornDatas1;
    std::vector<BubbleBornData> bubbleBornDatas2;
    // By kind of board. The main board's are under `Any`.
    std::unordered_map<BattlePropertyType, Properties> properties;
    bool initTag = false;
};
