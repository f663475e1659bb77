/*
 * Applies prop items, some on a tap and others when an item is dropped on them. propCheck is the
 * way in: it matches the prop's kind and state and passes control to one handler. A handler checks
 * its own conditions before it destroys or changes anything, so after a false result both items
 * are as they were and the caller can still swap them. Changes to orders go into their data at
 * once and show on the cards later.
 */
#include "board/rules/ProductPropManager.h"

#include "board/areas/BattleAreaManager.h"
#include "board/grid/MapSearchManager.h"
#include "board/grid/MapTile.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductMergeManager.h"
#include "board/rules/ProductSearchManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/views/ViewProduct.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Order.h"
#include "enums/TeacherType.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderSpecial.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

namespace {

constexpr float trailSeconds = 1.2f;

const cfbt_productProp& rowOf(const Product& prop) {
    return checked::require(ProductPropManager::getPropCfg(prop.cfg()->propId), "the prop's row");
}

// The level logged is that of the item passed in: the prop's own through useUp and split, the
// dropped item's for the hammer and the two merging props.
void reportUse(ProductPropType type, const Product& item) {
    LogEvent::ins().Item_Use(enumName(type), item.cfg()->level, 1);
}

void useUp(Product& prop) {
    reportUse(prop.getPropType(), prop);
    prop.destroy();
}

// A frame later, when what the prop has made is on screen beneath the effect.
void showNextFrame(BoardNews::Kind kind, Vec2 position) {
    GTimer::ins().addFrameDelay([kind, position] { BoardNews::raise(kind, position); }, 1, "playKnife_eff");
}

void speedUp(Product& generator, const Product& prop) {
    generator.view()->playSpeedupEff();
    generator.creatorSpeedupTime(rowOf(prop).speedupTime, "TimeSpeed");
}

// Without its picture the trail arrives at once.
void sendTrail(const Product& prop, const Ref<Node>& card, Vec2 target, Callback<> onArrived) {
    const Ref<Node> trail = BattleUtils::load("Merge_Clock_trail_eff", card);
    if (!trail) return onArrived();
    trail->setWorldPosition(prop.position());
    tween::moveWorld(trail, target, trailSeconds).ease(Ease::OutSine).onComplete([trail, onArrived] {
        trail->destroy();
        onArrived();
    });
}

// Level 1 has nothing beneath it to split into. Props, reward items and items that create others,
// now or later, are kept whole too.
bool canSplit(const cfbt_product& cfg) {
    return cfg.level != 1 && cfg.propId < 1 && cfg.itemReward.empty() && cfg.creatorIDs.empty() &&
           cfg.willCreatorIDs.empty();
}

}  // namespace

const cfbt_productProp* ProductPropManager::getPropCfg(int propId) {
    const cfbt_productProp* row = DataCfg::cfbt_productProps().find(propId);
    if (!row) Log::info("no this prop id:{}", propId);
    return row;
}

bool ProductPropManager::propCheck(ProductPropType type, Product& selfProduct, const Ref<MapTile>& tile,
                                   Callback<> deleyFailCall) {
    // A tap passes no tile, so the item is its own prop. With a tile, the prop is whatever lies
    // there; an empty tile gives null and the next line refuses.
    const Ref<Product> prop = tile ? tile->product : Ref(&selfProduct);
    if (selfProduct.state() != ProductState::Open || !prop || prop->getPropType() != type) return false;
    // The hammer is let off this test: the item on the tile only needs to be of the right kind.
    if (type != ProductPropType::Hammer && !prop->isOpenOnMap()) return false;

    switch (type) {
        case ProductPropType::Split: return split(*prop, selfProduct);
        case ProductPropType::TimeSpeedOnlyOne: return TimeSpeedOnlyOne(*prop, selfProduct);
        case ProductPropType::MergeAll: return mergeAll(*prop, selfProduct);
        case ProductPropType::MergeAllGoldBlack: return mergeAllGoldBlack(*prop, selfProduct);
        case ProductPropType::Hammer: return Hammer(*prop, selfProduct, std::move(deleyFailCall));
        case ProductPropType::TimeSpeed: return TimeSpeed(*prop);
        case ProductPropType::Lollipop: return lollipop(*prop);
        case ProductPropType::OrderByStep: return orderByStep(*prop);
        case ProductPropType::Door: return door(*prop);
        default: return false;
    }
}

// One half takes the prop's place and the other lands beside it.
bool ProductPropManager::split(Product& prop, Product& dropped) {
    const Vec2 position = prop.tile()->position();
    if (!canSplit(*dropped.cfg())) {
        BoardNews::raise(BoardNews::Kind::CantSplit, position);
        return false;
    }
    const int splitId = CfgProductUtils::getSplitId(*dropped.cfg());
    // Looked for before anything is changed: with no free tile, or no id to split into, the drop
    // is refused and nothing is used up.
    const Ref<MapTile> beside = battle->mapSearchManager()->findNearestEmptyTile(prop.tile());
    if (splitId == 0 || !beside) return false;

    dropped.destroy();
    // Reported before changeToOther, because the report reads the prop's level and the same object
    // lives on as one of the halves.
    reportUse(ProductPropType::Split, prop);
    showNextFrame(BoardNews::Kind::Split, position);
    battle->productManager()->createOriginalMap(splitId, beside, ProductState::Open, ProductIntoTileType::Jump,
                                                position);
    prop.changeToOther(splitId);
    return true;
}

bool ProductPropManager::TimeSpeedOnlyOne(Product& prop, Product& dropped) {
    // Works only on a generator that is still waiting; with no time left to shorten, the prop
    // would be spent for nothing.
    if (dropped.cfg()->creatorIDs.empty() || dropped.getRemainTime() <= 0) return false;
    const Ref<MapTile> tile = prop.tile();
    useUp(prop);
    dropped.intoTile(tile, ProductIntoTileType::None);
    speedUp(dropped, prop);
    dropped.choose();
    return true;
}

bool ProductPropManager::mergeAll(Product& prop, Product& dropped) {
    if (dropped.isGoldBlack() || dropped.mergeId() == 0 || !dropped.cfg()->canIsOrderProduct()) return false;
    const Ref<MapTile> tile = prop.tile();
    prop.destroy();
    showNextFrame(BoardNews::Kind::Merged, tile->position());
    // The dropped item itself turns into the result and moves to the prop's tile, so no second
    // item of its kind is spent.
    dropped.changeToOther(dropped.mergeId(), tile);
    reportUse(ProductPropType::MergeAll, dropped);
    return true;
}

bool ProductPropManager::mergeAllGoldBlack(Product& prop, Product& dropped) {
    // The item is passed twice, to ask what it would give if merged with another like itself.
    const std::optional<int> card = battle->battleGoldBlackManager()->colorCardCanMerge(dropped, dropped);
    if (!card) return false;
    const Ref<MapTile> tile = prop.tile();
    showNextFrame(BoardNews::Kind::Merged, tile->position());
    prop.destroy();
    dropped.destroy();
    // Both items are gone by now, so the tile is free. Going through createResult also selects the
    // new item and logs it as a merge.
    battle->productMergeManager()->createResult(*card, tile);
    reportUse(ProductPropType::MergeAllGoldBlack, dropped);
    return true;
}

// The dropped item waits where it is for the answer.
bool ProductPropManager::Hammer(Product& prop, Product& dropped, Callback<> deleyFailCall) {
    if (!dropped.cfg()->itemReward.empty() || dropped.cfg()->propId >= 1) return false;
    const auto answer = [hammer = Ref(&prop), &dropped, deleyFailCall](bool confirmed) {
        // Covers a hammer that has gone while the question was open as well as a refusal. In both
        // cases the callback decides where the dropped item ends up.
        if (!confirmed || !hammer) return deleyFailCall();
        showNextFrame(BoardNews::Kind::HammerStruck, hammer->position());
        hammer->destroy();
        dropped.destroy();
        reportUse(ProductPropType::Hammer, dropped);
    };
    const std::string question = dropped.cfg()->sellPrice < 1 ? GWord::HammerUse() : GWord::HammerUseButCanSell();
    BoardNews::raise({.kind = BoardNews::Kind::HammerAsked, .words = question, .answered = {&dropped, answer}});
    // True although nothing has happened yet: this keeps tryMerge from swapping the items while
    // the question is open.
    return true;
}

bool ProductPropManager::TimeSpeed(Product& prop) {
    const auto waiting = battle->productSearchManager()->findHaveCdProducts();
    if (waiting.empty()) {
        BoardNews::raise(BoardNews::Kind::NoSpeedupProducts, prop.position());
        // The tap counts as handled, but the prop is kept for a time when some generator is
        // waiting.
        return true;
    }
    useUp(prop);
    for (const auto& generator : waiting) speedUp(*generator, prop);
    return true;
}

// The time is the customers' as the lollipop goes, and the cards show it when the trails arrive.
// A customer who is still waiting for a place on the counter has no card to give it to.
bool ProductPropManager::lollipop(Product& prop) {
    if (DB::Order().getOrdersByType(battle->battleType(), OrderType::OrderSpecial).empty()) return false;
    std::vector<Ref<OrderSpecial>> waiting;
    for (const auto& [id, card] : battle->orderManager()->orders) {
        if (const Ref<OrderSpecial> order = card.as<OrderSpecial>()) waiting.push_back(order);
    }
    if (waiting.empty()) return false;

    const auto percent = static_cast<float>(rowOf(prop).orderSpeedupPercent);
    for (const auto& order : waiting) {
        // Rounded up: 25 percent of a maxTime of 90 is 22.5, so 23 is asked for. The card later
        // shows what giveSpcTime returned, not the number asked for.
        const int given = order->giveSpcTime(static_cast<int>(std::ceil(order->maxTime * percent / 100)));
        sendTrail(prop, order->node(), order->getAddTimeEffPos(),
                  {order, [order, given] { order->showGivenTime(given); }});
    }
    // Comes after the loop, because each trail takes its start from the prop's position.
    useUp(prop);
    saveWithOrders();
    return true;
}

bool ProductPropManager::orderByStep(Product& prop) {
    bool changedAny = false;
    for (const auto& [id, card] : battle->orderManager()->orders) {
        const Ref<Order> order = card.as<Order>();
        // An order for a single item has no steps to take, and one that is already by step gains
        // nothing. If no other order is left, the prop is kept.
        if (!order || order->data->products.size() == 1 || order->data->isByStep) continue;
        // The flag is set at once and is in place for the save below; the card follows when its
        // trail arrives.
        order->data->isByStep = changedAny = true;
        sendTrail(prop, order->node(), order->getStepEffPos(), {order, &Order::setSubmitByStep});
    }
    if (!changedAny) return false;
    useUp(prop);
    saveWithOrders();
    return true;
}

// A prop that has changed the orders is gone from the board's save too, so that a crash neither loses nor repeats it.
void ProductPropManager::saveWithOrders() const {
    DB::Order().saveOrders(battle->battleType(), true);
    battle->battleDataSaveRobot()->save();
}

bool ProductPropManager::door(Product& prop) {
    LogEvent::ins().Portal_Click();
    TeacherManager& teacher = TeacherManager::ins();
    if (!battle->isMain()) {
        // On any board but the main one the door leads back. The prop is not used up in either
        // direction.
        battle->exit(false);
        teacher.finishSpecial(TeacherType::DoorBackMain);
        return true;
    }
    // Only the showing of the areas depends on the server time; the tutorial steps are finished
    // and the tap counts as handled in either case.
    if (GTimeServer::CheckServerTime()) BattleAreaManager::ins().show(prop.position());
    teacher.finishSpecial(TeacherType::GoBranchBattle1);
    teacher.finishSpecial(TeacherType::GoldBlackEnter1);
    return true;
}
