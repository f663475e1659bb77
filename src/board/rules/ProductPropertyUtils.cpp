/*
 * Turns configuration strings and rows into lookup tables and answers questions about bubbles,
 * speed-ups and prices. setup registers reload with the refresh of the constants, and reload
 * lowers the init flag and reads everything again. The getters load nothing themselves, so init
 * has to run first; until then those that use the tables find them empty and fall back to defaults
 * or to no bubble.
 */
#include "board/rules/ProductPropertyUtils.h"

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "data/player/User.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Strings.h"

namespace {

constexpr int defaultBubbleCd = 60;
// The key of the row for items that no other row names.
constexpr int anyProduct = 0;
constexpr int storePriceFactor = 10;

const cfbt_productCommon& defaultProperties() {
    // Static, because GetProductCommon hands out a reference to it.
    static const cfbt_productCommon row{
        .adSpeedCount = 1, .speedupRate = 1, .bubbleBecomeProduct = fmt::format("{},100", GlobalData::GOLD_1)};
    return row;
}

// Used both to fill the tables and to look them up, so that the two agree on the key.
BattlePropertyType tableOf(bool isMainBoard, BattlePropertyType type) {
    return isMainBoard || !isNamed(type) ? BattlePropertyType::Any : type;
}

}  // namespace

void ProductPropertyUtils::setup() {
    cf_const::RefreshAction().add({this, &ProductPropertyUtils::reload});
}

void ProductPropertyUtils::reload() {
    initTag = false;
    init();
}

void ProductPropertyUtils::init() {
    // The flag goes up before the reading, so a table that throws is logged and not tried again
    // until the next reload.
    if (std::exchange(initTag, true)) return;
    try {
        const cf_const& constants = cf_const::values();
        readBubbleCds(constants.productBubbleCd);
        readBubbleBirths(constants.productBubbleProbability1, bubbleBornDatas1);
        readBubbleBirths(constants.productBubbleProbability2, bubbleBornDatas2);
        readProperties();
    } catch (const std::exception& problem) {
        Log::error("ProductPropertyUtils init error:{}", problem.what());
    }
}

// "fraction,seconds|..."
void ProductPropertyUtils::readBubbleCds(std::string_view text) {
    bubbleCdDatas.clear();
    for (const std::string& entry : strings::split(text, '|')) {
        const auto fields = strings::split(entry, ',');
        if (fields.size() != 2) continue;
        const auto percent = strings::parseFloat(fields[0]);
        const auto cd = strings::parseInt(fields[1]);
        if (percent && cd) bubbleCdDatas.push_back({*percent, *cd});
    }
}

// "fraction[,state_percent,...]|...", where each fraction ends a range that begins at the one before.
void ProductPropertyUtils::readBubbleBirths(std::string_view text, std::vector<BubbleBornData>& list) {
    list.clear();
    // Ranges leave out their lower end, so the first one starts below 0 to take in a position of
    // exactly 0.
    float from = -0.1f;
    for (const std::string& entry : GUtils::SplitStringToStringList(text, '|')) {
        const auto fields = strings::split(entry, ',');
        const float to = strings::toFloat(fields[0]);
        // With "0.3|0.7,1_20", positions up to 0.3 get an entry that allows no bubble, and those
        // above 0.3 up to 0.7 get state 1 with probability 20.
        if (fields.size() == 1) list.push_back({from, to});
        for (size_t i = 1; i < fields.size(); ++i) {
            const auto parts = strings::split(fields[i], '_');
            const auto state = strings::parseInt(parts[0]);
            const auto probability = parts.size() > 1 ? strings::parseInt(parts[1]) : std::nullopt;
            if (state && probability) list.push_back({from, to, true, ProductState{*state}, *probability});
        }
        from = to;
    }
}

void ProductPropertyUtils::readProperties() {
    for (const cfbt_productCommon& row : DataCfg::cfbt_productCommons()) {
        Properties& table = properties[tableOf(row.isMainbattle == 1, row.battlePropertyType)];
        if (row.products.empty()) table[anyProduct] = &row;
        // An id named by two rows of the same table keeps the later row.
        for (const int id : GUtils::strSplit2Int(row.products, '|')) table[id] = &row;
    }
}

std::optional<ProductState> ProductPropertyUtils::getBubbleBorn(const Product& product) const {
    const cf_const& constants = cf_const::values();
    const int level = DB::User().Level;
    if (level < constants.productBubbleStartLevel || !product.cfg()->canIsOrderProduct()) return {};

    for (const auto& entry :
         level > constants.productBubbleProbabilityUse1Level ? bubbleBornDatas2 : bubbleBornDatas1) {
        if (product.selfLinePercent() <= entry.percentMin || product.selfLinePercent() > entry.percentMax) continue;
        if (!entry.canBorn) return {};
        // Each state of the range draws its own number, in the order listed. With probabilities 20
        // and 5, a 19 gives the first state; a 20 goes on to the second, which draws again and
        // needs less than 5.
        const int roll = Random::shared().range(0, 100);
        if (roll >= entry.probability) continue;
        Log::debug("getBubbleBorn value: {} item.probability: {}", roll, entry.probability);
        return entry.state;
    }
    return {};
}

int ProductPropertyUtils::getBubbleCd(const Product& product) const {
    for (const auto& [percent, cd] : bubbleCdDatas) {
        // The first entry that reaches the position wins, so the entries have to be in rising
        // order. With "0.5,60|1,120" a position of 0.5 gives 60 seconds and 0.8 gives 120.
        if (percent >= product.selfLinePercent()) return cd;
    }
    return defaultBubbleCd;
}

const cfbt_productCommon& ProductPropertyUtils::GetProductCommon(const GBattle& battle, int id) const {
    const auto table = properties.find(tableOf(battle.isMain(), battle.battlePropertyType()));
    if (table == properties.end()) return defaultProperties();
    const Properties& rows = table->second;
    // Falls back from the item's own row to the row for all others, then to the defaults.
    const auto row = rows.find(rows.contains(id) ? id : anyProduct);
    return row == rows.end() ? defaultProperties() : *row->second;
}

int ProductPropertyUtils::getAdSpeedCount(const GBattle& battle, const cfbt_product& cfg) const {
    return GetProductCommon(battle, cfg.id).adSpeedCount;
}

float ProductPropertyUtils::getSpeedupRate(const GBattle& battle, const cfbt_product& cfg) const {
    return GetProductCommon(battle, cfg.id).speedupRate;
}

int ProductPropertyUtils::getBubbleBecomeProduct(const GBattle& battle, const cfbt_product& cfg) const {
    const auto [ids, weights] =
        CfgProductUtils::getCreateProductIds(GetProductCommon(battle, cfg.id).bubbleBecomeProduct);
    return ids.empty() ? 0 : ids.at(GUtils::getWeightRandomIndex(weights));
}

int ProductPropertyUtils::getGoldPrice(const cfbt_product& cfg) const {
    return cfg.sellPrice;
}

int ProductPropertyUtils::getStoreGoldPrice(const cfbt_product& cfg) const {
    const cf_const& constants = cf_const::values();
    const float premium =
        Random::shared().range(constants.orderProductPremiumRateMin, constants.orderProductPremiumRateMax);
    // Rounded up: a sellPrice of 3 with a premium of 15 gives 30 * 1.15 = 34.5, so 35.
    return static_cast<int>(std::ceil((1 + premium / 100) * static_cast<float>(cfg.sellPrice * storePriceFactor)));
}
