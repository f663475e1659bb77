/*
 * Follows one finger from press to drop and turns the result into a move. A drag starts by filling
 * the shared record, each move updates the touched tiles, the merge marker and the bag, and the
 * end picks its target from that state before clearing it. The record is common to all triggers,
 * so a second item cannot be picked up meanwhile, and the tile searches read it to keep the
 * starting tile free. What a drop on a tile does is left to the merge manager.
 */
#include "board/input/ProductMoveTrigger.h"

#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/live/GBattleEnum.h"
#include "board/rules/ProductMergeManager.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/screens/hud/BattleBottomPanel.h"
#include "board/screens/hud/BattleEffect.h"
#include "board/screens/hud/WordFly.h"
#include "board/views/ViewProduct.h"
#include "config/rows/ProductRows.h"
#include "enums/TeacherType.h"
#include "offers/gifts/GiftManager.h"
#include "orders/OrderManager.h"
#include "platform/core/Lists.h"
#include "platform/core/PerRun.h"
#include "platform/ui/Button.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(ProductMoveTrigger);

namespace {

// Keeps the words clear of the screen's edge, where the bag stands.
constexpr Vec2 besideBag{1, 0};

// Both fields are set and cleared together, so a running drag has a tile to go back to.
struct Drag {
    Ref<ProductMoveTrigger> trigger;
    Ref<MapTile> backTile;
};

PerRun<Drag> drag;

}  // namespace

bool ProductMoveTrigger::HasOneOperation() {
    return static_cast<bool>(drag->trigger);
}

Ref<MapTile> ProductMoveTrigger::MoveBackTile() {
    return drag->backTile;
}

bool ProductMoveTrigger::isDraging() const {
    return drag->trigger == this;
}

void ProductMoveTrigger::cancelDrag() {
    if (const Ref<ProductMoveTrigger> dragged = drag->trigger) {
        // The local Ref stands in for the shared record, which endDrag empties before the item
        // moves back.
        dragged->product->intoTile(dragged->endDrag(), ProductIntoTileType::Move);
    }
}

void ProductMoveTrigger::onPointerClick(const PointerEvent&) {
    product->click();
    TeacherManager& teacher = TeacherManager::ins();
    teacher.finishProductClick();
    teacher.checkProduct(product);
    teacher.checkProductOperate(product);
}

void ProductMoveTrigger::onDragStart(const PointerEvent& event) {
    // With one finger down, any other drag is one whose end got lost.
    if (Input::touchCount() == 1) cancelDrag();

    // An item without a tile is not picked up, as there would be nowhere to return it.
    if (!HasOneOperation() && product->canDrag() && product->tile()) {
        beginDrag(event.pointerId);
        onDrag(event);
    } else if (product->state() == ProductState::Cobweb && product->battle->mapManager()->isChooseProduct(*product)) {
        WordFly::showLocked(product->position());
    }
}

void ProductMoveTrigger::beginDrag(int pointerId) {
    GBattle& battle = *product->battle;
    *drag = {this, product->tile()};
    dragPointerId = pointerId;
    // The record is already filled here, so anything these calls ask about the running drag is
    // answered with this one.
    battle.setPause(false);
    battle.productRecommendManager()->resetState();
    product->startMove();
    battle.orderManager()->closeOpeContent();
}

void ProductMoveTrigger::onDrag(const PointerEvent& event) {
    // Other fingers send events too, and those must neither move nor drop the item.
    if (!isDraging() || event.pointerId != dragPointerId) return;
    getPos(event);
    const Rect reach = Rect::around(self().canvasPosition(), triggerSize);
    trackBag(reach);
    trackTiles(reach);
}

void ProductMoveTrigger::trackBag(const Rect& reach) {
    const Ref<Node> bag = product->battle->battleBottomPanel()->bagBtn->node();
    const bool isOver = bag->isActiveInHierarchy() && reach.overlaps(bag->canvasRect());
    // The rest runs only when the item enters or leaves the bag, not on each move.
    if (std::exchange(isOverBag, isOver) == isOver) return;

    // needPutBag is still false from before the entry, so a box that is being unlocked ends up on
    // the map when let go.
    if (isOver && product->isBoxUnlocking()) return WordFly::ShowBoxCantPutBag({0, 0});
    needPutBag = isOver && !product->isBubble() && product->getPropType() != ProductPropType::Door;
    if (needPutBag) {
        product->view()->SetLayerTop(false);
        BattleEffect::playBagEff(bag->worldPosition());
    } else {
        product->view()->RecoverLayer();
        BattleEffect::hideBagEff();
    }
}

void ProductMoveTrigger::trackTiles(const Rect& reach) {
    const auto touches = [&](const Ref<MapTile>& tile) { return reach.overlaps(tile->node()->canvasRect()); };
    // The loop walks a copy because it erases from the original.
    for (const auto& tile : std::vector(triggerTiles)) {
        if (touches(tile)) continue;
        std::erase(triggerTiles, tile);
        checkEff(tile, false);
    }

    std::vector<Ref<MapTile>> entered;
    for (const auto& tile : product->battle->mapManager()->tiles()) {
        if (touches(tile) && !lists::contains(triggerTiles, tile)) entered.push_back(tile);
    }
    // Of tiles reached in one move, the one under the pointer counts as the newest.
    std::ranges::sort(entered, std::greater(),
                      [this](const auto& tile) { return distance(tile->position(), product->position()); });
    // Farthest first: tiles at distances 30 and 12 are added in that order, so the one at 12 ends
    // up last, where chooseDropTile looks for the newest.
    for (const auto& tile : entered) {
        triggerTiles.push_back(tile);
        checkEff(tile, true);
    }
}

void ProductMoveTrigger::checkEff(const Ref<MapTile>& tile, bool show) {
    // One marker serves all tiles. The latest tile whose item can be acted on takes it over, and
    // leaving any other tile does not hide it.
    if (show && tile->product && actsOn(*tile->product)) {
        effShowTile = tile;
        BattleEffect::playCanMergeEff(tile->position());
    } else if (!show && effShowTile == tile) {
        effShowTile = nullptr;
        BattleEffect::hideCanMergeEff();
    }
}

bool ProductMoveTrigger::actsOn(const Product& target) const {
    if (BattleUtils::canMerge(*product, target) || target.canAddMat(*product)) return true;
    const int propId = target.cfg()->propId;
    if (propId < 1) return target.canDestroyBlock(*product);
    return GBattleEnum::propCanShowMergeEff(*product, propId) || GBattleEnum::propCanShowSpeedUpEff(*product, propId);
}

void ProductMoveTrigger::onDragEnd(const PointerEvent& event) {
    if (!isDraging() || event.pointerId != dragPointerId) return;
    onDrag(event);
    // The tile and the bag flag must be read before endDrag, which clears both. The record is
    // empty again before the item lands, so from then on the drag no longer keeps the starting
    // tile out of searches.
    const Ref<MapTile> tile = chooseDropTile();
    const bool isForBag = needPutBag;
    const Ref<MapTile> backTile = endDrag();

    isForBag ? dropIntoBag(tile, backTile) : dropOnMap(tile, backTile);
    finishDragGuides();
}

Ref<MapTile> ProductMoveTrigger::endDrag() {
    triggerTiles.clear();
    effShowTile = nullptr;
    isOverBag = needPutBag = false;
    BattleEffect::hideCanMergeEff();
    BattleEffect::hideBagEff();
    product->view()->RecoverLayer();
    return std::exchange(*drag, {}).backTile;
}

// The newest tile, unless an older one that is still touched holds a partner, or the only item to swap with.
// Away from every tile, the item goes back to where it was picked up.
Ref<MapTile> ProductMoveTrigger::chooseDropTile() const {
    if (triggerTiles.empty()) return MoveBackTile();
    std::vector<Ref<MapTile>> movable;
    // The walk starts at the second newest. With A, B and C touched in that order, B is asked
    // before A: a partner on either wins at once, a single draggable item among them is taken, and
    // with two of those C stays the choice.
    for (auto older = std::next(triggerTiles.rbegin()); older != triggerTiles.rend(); ++older) {
        const Ref<Product> standing = (*older)->product;
        if (!standing) continue;
        if (BattleUtils::canMerge(*product, *standing)) return *older;
        if (standing->canDrag()) movable.push_back(*older);
    }
    return movable.size() == 1 ? movable.front() : triggerTiles.back();
}

void ProductMoveTrigger::dropOnMap(const Ref<MapTile>& tile, const Ref<MapTile>& backTile) {
    product->battle->productMergeManager()->tryMerge(tile, backTile, *product);
}

void ProductMoveTrigger::dropIntoBag(const Ref<MapTile>& tile, const Ref<MapTile>& backTile) {
    const bool isFull = !product->changePutState(ProductPutState::Bag);
    if (isFull) {
        // The words take their place from the item, so they are shown before the drop moves it.
        WordFly::showBoardFull(product->position() + besideBag);
        dropOnMap(tile, backTile);
        GiftManager::ins().TryPopBagSlotsGift();
    }
    // Logged whether or not the bag took the item; the empty tiles are counted after the drop.
    LogEvent::ins().BackPack_Store(product->id(), isFull, product->battle->mapManager()->getEmptyTilesCount());
}

void ProductMoveTrigger::finishDragGuides() const {
    const GBattle& battle = *product->battle;
    TeacherManager& teacher = TeacherManager::ins();
    teacher.finishProductDrag();
    teacher.finishSpecial(TeacherType::Special_MoveBag);
    // On other boards the second call is skipped, which leaves that guide as it is.
    if (battle.isGoldBlack() && teacher.finishSpecial(TeacherType::GoldBlackProductMerge)) {
        teacher.checkSpecial(TeacherType::Special_OpenGoldBlackExchange,
                             battle.battleBottomPanel()->goldBlackExchangeBtn->node());
    }
}
