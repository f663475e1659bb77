/*
 * Chooses what a thief will take and, in a later step, takes it. getThiefData gathers the products
 * within reach, shuffles the kinds of loot that are possible and fixes the amounts, which the
 * dialog can then show. The player loses nothing until commit, which must run on the same object,
 * since it searches the products gathered here.
 */
#include "orders/special/OrderTheft.h"

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "platform/core/Random.h"

namespace {

// The range is the lowest and the highest.
int drawFrom(const std::vector<int>& range) {
    // The upper bound is excluded, so a range of 2 and 5 can draw 5 as well.
    return Random::shared().range(range.at(0), range.at(1) + 1);
}

// No more is taken than the player owns: a draw of 80 against 60 held gives 60.
RewardData shareOf(MyItemType kind, const std::vector<int>& range) {
    return RewardData().setMyItem(kind, std::min(drawFrom(range), DB::User().getItem(kind)));
}

}  // namespace

OrderTheft OrderTheft::getThiefData(const GBattle& battle) {
    const cf_const& rules = cf_const::values();
    OrderTheft theft;
    theft.canOrderProducts = battle.productSearchManager()->findCanOrderProducts(true, false).open;
    // Products above the percentage are spared, and one exactly on it can still be stolen.
    std::erase_if(theft.canOrderProducts,
                  [&](const auto& item) { return item->selfLinePercent() > rules.thiefOrderStoleProductPercent; });

    std::vector<StoleType> kinds = theft.stealableKinds();
    // Taking the first few of the shuffled kinds means that no kind comes twice, so one product at
    // most is stolen. A draw of 3 with 2 kinds possible gives 2.
    Random::shared().shuffle(kinds);
    const int count = std::min(drawFrom(rules.thiefOrderStoleCount), static_cast<int>(kinds.size()));
    for (int i = 0; i < count; ++i) theft.stoleDatas.push_back(theft.choose(kinds[i]));
    return theft;
}

std::vector<OrderTheft::StoleType> OrderTheft::stealableKinds() const {
    const cf_const& rules = cf_const::values();
    const std::vector<int>& gems = rules.thiefOrderStoleGems;
    std::vector<StoleType> kinds;
    // A lone product is left to the player. Gold and gems must exceed the low end of their range,
    // so holding exactly that much rules the kind out, and a high end of 0 turns gems off.
    if (canOrderProducts.size() > 1) kinds.push_back(StoleType::Product);
    if (DB::User().getItem(MyItemType::Gold) > rules.thiefOrderStoleGolds.at(0)) kinds.push_back(StoleType::Gold);
    if (DB::User().getItem(MyItemType::Gems) > gems.at(0) && gems.at(1) > 0) kinds.push_back(StoleType::Gems);
    return kinds;
}

RewardData OrderTheft::choose(StoleType kind) const {
    switch (kind) {
        case StoleType::Gold: return shareOf(MyItemType::Gold, cf_const::values().thiefOrderStoleGolds);
        case StoleType::Gems: return shareOf(MyItemType::Gems, cf_const::values().thiefOrderStoleGems);
        // The pick needs a filled list, which stealableKinds ensures by offering products only
        // when there are at least two.
        default: return RewardData().setProduct(Random::shared().pick(canOrderProducts)->id(), 1);
    }
}

// The dialog may have waited in the queue, so what was chosen need not all be there any more.
void OrderTheft::commit() const {
    for (const RewardData& loot : stoleDatas) {
        if (loot.type == RewardType::MyItem) {
            // Capped again by what is held now, so that the balance does not fall below zero.
            DB::User().changeItem(loot.itemType, -std::min(loot.count, DB::User().getItem(loot.itemType)),
                                  "orderStole");
            continue;
        }
        // The loot names a product id and not one piece, so another living product with that id
        // will do. If none is left, nothing is destroyed.
        const auto item = std::find_if(
            canOrderProducts.rbegin(), canOrderProducts.rend(),
            [&](const Ref<Product>& other) { return other && !other->isDestroyed() && other->id() == loot.id; });
        if (item != canOrderProducts.rend()) (*item)->destroy();
    }
}
