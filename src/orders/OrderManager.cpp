/*
 * Holds the cards that a board shows, keyed by order id, and keeps them in step with the saved
 * orders. A submitted order is taken off the board and out of the save, and that may set off a
 * guide, send ads away or bring in clear orders. refreshOrderState renews the cards and then sorts
 * them by a weight worked out from their state. The remaining methods answer questions about the
 * current cards for dialogs, guides and bubbles.
 */
#include "orders/OrderManager.h"

#include "board/grid/MapManager.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/rules/ProductSearchManager.h"
#include "board/rules/ProductTagManager.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "framework/widgets/MyButton.h"
#include "orders/OrderDirectBuyManager.h"
#include "orders/OrderGenerateManager.h"
#include "orders/cards/OrderBase.h"
#include "orders/cards/OrderLeave.h"
#include "orders/stories/StoryManager.h"
#include "orders/stories/StoryRandomManager.h"
#include "platform/scene/Node.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr int sideOrdersBeforeDoorGuide = 2;
constexpr int crowdedFreeTiles = 5;
// In world units. A button further right is partly off screen.
constexpr float leaveGuideMaxX = 2.8f;

// The weights by which the cards are sorted.
namespace weight {
// These outrank the product weights below at ordinary counts: a ready card at 50 stands before one
// with three tagged products at about 9.
constexpr float talking = 100, outOfTime = 99, leadingSpecial = 99, leadingAd = 98, ready = 50;
// The number of products decides first and the kind only breaks ties: two products give 6, 6.1 or
// 6.2, and a single one at most 3.1.
constexpr float perSpecialProduct = 3.1f, perStepProduct = 3.05f, perProduct = 3;
constexpr float special = 2, ad = 1, byStep = 0.5f;
}  // namespace weight

bool isSpecialOrOthers(const OrderData& order) {
    return order.type == OrderType::OrderSpecial || order.type == OrderType::OrderOthers;
}

bool isOutOfTime(const OrderData& order) {
    return order.type == OrderType::OrderSpecial && order.spc_seconds <= 0;
}

// A special order whose time is up does not claim the front by its products, but it still does
// while its customer talks.
bool claimsTheFront(const OrderBase& card) {
    return card.isTalking || (!isOutOfTime(*card.data) && (card.canSubmit || card.tagProductCount > 0));
}

// The order of the tests matters. When no card claims the front, special orders and ads lead
// before their products are looked at; otherwise they fall back to the small weights at the end
// unless they have tagged products.
float weightOf(const OrderBase& card, bool isFrontClaimed) {
    const OrderData& order = *card.data;
    if (!isFrontClaimed && isSpecialOrOthers(order)) return weight::leadingSpecial;
    if (!isFrontClaimed && order.type == OrderType::OrderAd) return weight::leadingAd;
    if (isOutOfTime(order)) return weight::outOfTime;
    if (card.canSubmit) return weight::ready;

    const float base = card.isTalking ? weight::talking : 0;
    if (card.tagProductCount > 0) {
        const float plain = order.isByStep ? weight::perStepProduct : weight::perProduct;
        const float each = order.type == OrderType::OrderSpecial ? weight::perSpecialProduct : plain;
        return base + each * static_cast<float>(card.tagProductCount);
    }
    if (isSpecialOrOthers(order)) return weight::special;
    if (order.type == OrderType::OrderAd) return weight::ad;
    return order.isByStep ? weight::byStep : base;
}

// Returns a list of its own, so a caller can loop over it while cards leave and the map changes.
std::vector<Ref<OrderBase>> ofType(const OrderManager::Cards& cards, OrderType type) {
    std::vector<Ref<OrderBase>> found = cards.values();
    std::erase_if(found, [type](const auto& card) { return card->data->type != type; });
    return found;
}

}  // namespace

void OrderManager::addOrder(const Ref<OrderBase>& card) {
    if (card) orders.set(card->data->id, card);
}

void OrderManager::removeOrder(const OrderData& data) {
    orders.erase(data.id);
}

void OrderManager::orderSubmit(const OrderData& data) {
    // An order without a card is still finished in the save below.
    if (const Ref<OrderBase> card = orders.valueOr(data.id)) {
        battle->storyRandomManager()->checkCloseByOrder(*card);
        removeOrder(data);
    }
    DB::Order().finishOrder(battle->battleType(), data.id);
    beforeFinishQuality = data._quality;

    if (!battle->isMain()) checkDoorGuide();
    if (data.type == OrderType::Order) {
        // Ads leave once an ordinary order is submitted; a submitted special order or ad leaves
        // them standing.
        for (const auto& ad : ofType(orders, OrderType::OrderAd)) ad->leave();
    }
    // Must follow the removal above. insertClearOrder gives up while any card can be submitted,
    // and the one just handed in would still count.
    checkClearOrder();

    OrderDirectBuyManager& directBuy = OrderDirectBuyManager::Instance();
    // An offer that belongs to another order goes on.
    if (directBuy.isOfferedTo(data.id)) directBuy.ClearDirectBuyInfo();
}

void OrderManager::checkDoorGuide() {
    // The count goes up with each order finished off the main board, and the guide is tried at
    // exactly the second. If no door is found then, later orders do not try again.
    if (++DB::Order().TimeOrderFinishCount != sideOrdersBeforeDoorGuide) return;
    if (const Ref<Product> door = battle->productSearchManager()->findProductById(GlobalData::PRODUCT_DOOR)) {
        TeacherManager::ins().checkSpecial(TeacherType::DoorBackMain, door->node());
    }
}

void OrderManager::checkClearOrder() {
    // Asks for clear orders only when fewer than five tiles are free and there is nothing to
    // recommend.
    if (battle->mapManager()->getEmptyTilesCount() < crowdedFreeTiles &&
        !battle->productRecommendManager()->canRecommend) {
        battle->orderGenerateManager()->insertClearOrder(false);
    }
}

void OrderManager::removeAllOrder(bool refresh) {
    // values() gives a separate list, so the loop does not depend on what a leaving card does to
    // the map.
    for (const auto& card : orders.values()) card->leaveWithRefresh(refresh);
    OrderDirectBuyManager::Instance().ClearDirectBuyInfo();
}

void OrderManager::removeOrderAds() {
    const auto ads = ofType(orders, OrderType::OrderAd);
    // Ads go only when nothing else is left: 2 ads among 3 cards stay, 2 among 2 leave.
    if (ads.size() < orders.size()) return;
    for (const auto& ad : ads) ad->leave();
}

void OrderManager::refreshOrderState() {
    // The sort reads the state of the cards, so they are refreshed first.
    for (const auto& card : orders.values()) card->refresh();
    sortOrderItems();
}

void OrderManager::sortOrderItems() {
    std::vector<Ref<OrderBase>> cards = orders.values();
    // Settled over all cards before any weight is given, since one claim changes the weights of
    // the others. Without a claim, a special order gets 99, an ad 98 and a plain order 0. If the
    // plain order has two tagged products it gets 6, the special order 2 and the ad 1.
    const bool isFrontClaimed = std::ranges::any_of(cards, [](const auto& card) { return claimsTheFront(*card); });
    for (const auto& card : cards) card->sortId = weightOf(*card, isFrontClaimed);

    // Highest weight first. The sort is stable, so cards of equal weight keep the order they have
    // in the map.
    std::ranges::stable_sort(cards, std::greater(), [](const auto& card) { return card->sortId; });
    for (int place = 0; place < std::ssize(cards); ++place) cards[place]->insertGridItem(true, place);
}

void OrderManager::setTagProducts() {
    ProductTagManager& tags = *battle->productTagManager();
    // The tags are built anew from all cards; without the clearing, needs from the last call would
    // remain.
    tags.clearOrderProductsNeed();
    for (const auto& [id, card] : orders) {
        card->resetSubmitProductsCopy();
        // A product that an order lists twice is checked, and can be tagged, twice.
        for (const int product : card->data->products) {
            if (!card->submitProductHas(product)) tags.addOrderNeedProductId(product);
        }
    }
}

void OrderManager::SetAnimDisabled() {
    for (const auto& [id, card] : orders) card->SetAnimDisabled();
}

void OrderManager::closeOpeContent() {
    for (const auto& card : ofType(orders, OrderType::Order)) card->orderLeave->close();
}

void OrderManager::checkLeaveGuide() {
    if (!ShownScreens::layerIs(MainLayerTypes::Battle) || battle->storyManager()->isTrigger()) return;
    if (DB::User().Level < cf_const::values().orderCanLeaveLevel) return;
    try {
        Ref<Node> leftmost;
        for (const auto& card : ofType(orders, OrderType::Order)) {
            // The level may have been reached since the card was made.
            card->orderLeave->init(card);
            const Ref<Node> button = card->orderLeave->openBtn()->node();
            if (!leftmost || button->worldPosition().x < leftmost->worldPosition().x) leftmost = button;
        }
        // Only the leftmost button is judged. With buttons at 3.1 and 1.2 the guide points at 1.2;
        // with 3.1 alone it is not shown.
        if (leftmost && leftmost->isActiveInHierarchy() && leftmost->worldPosition().x < leaveGuideMaxX) {
            TeacherManager::ins().checkSpecial(TeacherType::Special_OpenPeopleLeave, leftmost);
        }
    } catch (const std::exception& problem) {
        // A failure in the guide is logged and goes no further, so the caller carries on.
        Log::failure("error: {}", problem.what());
    }
}

bool OrderManager::hasCanSubmitOrder() const {
    return std::ranges::any_of(orders, [](const auto& entry) { return entry.second->canSubmit; });
}

bool OrderManager::hasCantFinish() const {
    return std::ranges::any_of(orders, [this](const auto& entry) {
        return !OrderUtils::isCanFinish(battle->battleType(), *entry.second->data);
    });
}

// Ads and OrderOthers are left out whatever the flag says.
int OrderManager::getOrderCount(bool containSpecial) const {
    return static_cast<int>(std::ranges::count_if(orders, [containSpecial](const auto& entry) {
        const OrderType type = entry.second->data->type;
        return type == OrderType::Order || (containSpecial && type == OrderType::OrderSpecial);
    }));
}

Ref<OrderBase> OrderManager::checkDialogOrder(const cf_storyDialog& cfg) const {
    for (const auto& [id, card] : orders) {
        if (OrderUtils::hasCustomer(*card->data) && card->data->roleId == cfg.roleId) return card;
    }
    return nullptr;
}

// Keyed by role and not by order id, unlike the map of cards. A customer with several orders
// appears once, with the first card found.
OrderManager::Cards OrderManager::getOrderRoles() const {
    Cards byRole;
    for (const auto& [id, card] : orders) {
        const OrderData& order = *card->data;
        if (OrderUtils::hasCustomer(order) && !order.hasTriggerDialog) byRole.tryAdd(order.roleId, card);
    }
    return byRole;
}

// Finds the product one step below something that an order wants in this product's line. The first
// match in card order is returned, not the closest one.
std::optional<int> OrderManager::isOrderNeedLine(const Product& product) const {
    const cf_const& rules = cf_const::values();
    if (DB::User().Level < rules.bubbleProductByOrderStartLevel) return std::nullopt;
    if (product.selfLinePercent() < rules.bubbleProductPercentMin) return std::nullopt;

    const std::vector<int> line = OrderUtils::productsOfLine(product.cfg()->productLineID);
    for (const auto& [id, card] : orders) {
        for (const int wanted : card->data->products) {
            const auto place = std::ranges::find(line, wanted);
            // In a line of 201 to 205, product 202 and a wanted 204 give 203. A product wanted
            // from the line's first two places is passed over, so the step back stays inside the
            // line. The comparison of ids relies on their rising along the line.
            if (place == line.end() || product.id() >= wanted || place - line.begin() < 2) continue;
            Log::info("needPorductId: {}", place[-1]);
            return place[-1];
        }
    }
    return std::nullopt;
}
