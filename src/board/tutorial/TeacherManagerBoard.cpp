// The steps of the guides whose targets are found on a board, beside what they read.

#include "board/areas/BattleAreaManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "board/views/ViewProductOperate.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/User.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "orders/OrderGenerateManager.h"
#include "orders/OrderManager.h"
#include "platform/core/FrameTime.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr int anyCustomer = 0;

// The numbers are cast unchecked, so the config may hold only values of `ProductState`. The order
// is kept, and an empty list stays empty.
std::vector<ProductState> asStates(const std::vector<int>& numbers) {
    std::vector<ProductState> states;
    for (const int number : numbers) states.push_back(static_cast<ProductState>(number));
    return states;
}

// Whether the guide may have been held back for want of that item.
bool waitsFor(const cf_teacher& guide, int productId) {
    // A guide without a target is not held back by a missing partner.
    if (guide.targetId == 0) return false;
    // This is a text search, so 12 is also found inside 112. A hit only leads to another check, in
    // which `takeProductRow` tests the guide's needs again.
    return guide.targetId == productId || guide.needProdcts.find(std::to_string(productId)) != std::string::npos;
}

// Delayed checks hold on to an item for a frame or two, in which it may be destroyed.
bool isInPlay(const Ref<Product>& product) {
    return product && !product->isDestroyed();
}

}  // namespace

// A row that is taken is used up for this run, whether or not its guide then starts.
const cf_teacher* TeacherManager::takeProductRow(TeacherType tp, const Product& product) {
    std::vector<const cf_teacher*>* rows = productTeacherCfgs.find(product.id());
    // Only an item that lies on the map can start a guide, and none starts while another is
    // running.
    if (isGuiding || !rows || product.place() != ProductPutState::Map) return nullptr;

    // The state must match as well as the type, so one item can have different guides when covered
    // and when open. Only the first match is considered; if it fails the tests below, later rows
    // are not tried in this call.
    const auto found = std::ranges::find_if(
        *rows, [&](const cf_teacher* row) { return row->type == tp && row->selfState == product.state(); });
    if (found == rows->end()) return nullptr;
    const cf_teacher* guide = *found;
    // Tested before the row is erased, so a guide that still lacks an item keeps its row for a
    // later check.
    if (isFinished(guide->id) || !hasNeededProducts(*guide, *product.battle)) return nullptr;

    rows->erase(found);
    // An item without rows leaves the map, so `checkProductAll` no longer visits it. After this
    // `rows` must not be used; `guide` stays valid, since the list held only pointers to the rows.
    if (rows->empty()) productTeacherCfgs.erase(product.id());
    teacherFrameCount = FrameTime::frame();
    return guide;
}

// The needs are separated by '|' and each begins with an item id. One need without a matching item
// on the board is enough to fail.
bool TeacherManager::hasNeededProducts(const cf_teacher& guide, const GBattle& battle) {
    return std::ranges::all_of(GUtils::SplitStringToStringList(guide.needProdcts, '|'), [&](const std::string& entry) {
        // `try_emplace` adds an empty list only for a text not seen before, so each text is split
        // once and its numbers are reused by later calls.
        const auto [cached, isNew] = checkExtraCache.try_emplace(entry);
        std::vector<int>& idAndStates = cached->second;
        if (isNew) idAndStates = GUtils::strSplit2Int(entry, ',');
        // A need without numbers counts as unmet, which also keeps `front` from reading an empty
        // list.
        return !idAndStates.empty() &&
               battle.productSearchManager()->findProductById(idAndStates.front(), asStates(idAndStates));
    });
}

void TeacherManager::checkProduct(const Ref<Product>& product) {
    // The item is tested when the delayed call runs, not when it is queued. The click guide gets
    // its turn before the drag guide.
    const auto check = [this, product] {
        if (!isInPlay(product)) return;
        checkProductClick(*product);
        checkProductDrag(*product);
    };
    GTimer::ins().addFrameDelay({this, check}, 1, "checkProduct");
}

// Finds guides that may have been waiting for this item and checks the items that start them. Say
// a row of item 5 has target 8: called for an 8, this looks for a 5 in the row's state and checks
// that one.
void TeacherManager::checkProductAll(const Ref<Product>& product) {
    if (isGuiding || !isInPlay(product)) return;
    const ProductSearchManager& search = *product->battle->productSearchManager();
    for (const auto& [selfId, rows] : productTeacherCfgs) {
        for (const cf_teacher* row : rows) {
            if (!waitsFor(*row, product->id())) continue;
            // `checkProduct` only queues the check. Rows are erased when it runs a frame later, so
            // the lists being walked here do not change under the loop.
            if (const Ref<Product> start = search.findProductById(selfId, {row->selfState})) checkProduct(start);
        }
    }
}

void TeacherManager::checkProductClick(Product& product) {
    const cf_teacher* guide = takeProductRow(TeacherType::Product_Click, product);
    if (!guide) return;
    product.choose();
    startGuide(*guide, product.node());
}

void TeacherManager::checkProductDrag(Product& product) {
    const cf_teacher* guide = takeProductRow(TeacherType::Product_Drag, product);
    if (!guide) return;
    // The wildcard has no fixed partner in its row, so one is picked from the board.
    if (guide->selfId == GlobalData::PRODUCT_MAGICBALL) return guideWildcard(*guide, product);

    const GBattle& battle = *product.battle;
    // A guide may merge two of the same item. The search then gets this item's entity id, so that
    // it does not return the item as its own partner; for different ids 0 is passed.
    const Ref<Product> partner = battle.productSearchManager()->findProductById(
        guide->targetId, asStates(GUtils::strSplit2Int(guide->targetStates, '|')),
        guide->targetId == guide->selfId ? product.entityId() : 0);
    if (!partner) return;

    // A covered item cannot be picked up.
    if (partner->state() == ProductState::Cobweb) {
        // The first node is the one to drag, so this item goes to the covered one. In the other
        // case the partner is dragged to this item.
        startGuide(*guide, product.node(), partner->node());
    } else {
        startGuide(*guide, partner->node(), product.node());
    }
    if (product.getPropType() == ProductPropType::Split) {
        // Gives the two halves a use: if the partner splits into item 4, the order asks for 4 and
        // 4.
        const int half = CfgProductUtils::getSplitId(*partner->cfg());
        battle.orderGenerateManager()->insertCustomOrder({half, half}, anyCustomer);
    }
}

// Takes the first open item that can still rise a level and orders what the merge will give. Items
// at the end of their line are skipped, since there is nothing to merge them into. If no other is
// open, no guide starts.
void TeacherManager::guideWildcard(const cf_teacher& guide, const Product& wildcard) {
    const GBattle& battle = *wildcard.battle;
    for (const Ref<Product>& partner : battle.productSearchManager()->findCanOrderProducts(true, false).open) {
        if (partner->isLastOfLine()) continue;
        startGuide(guide, partner->node(), wildcard.node());
        battle.orderGenerateManager()->insertCustomOrder({CfgProductUtils::getMergeId(*partner->cfg())}, anyCustomer);
        return;
    }
}

void TeacherManager::checkProductOperate(const Ref<Product>& product) {
    if (!isInPlay(product) || !product->battle->isMain()) return;
    const cf_teacher* guide = takeProductRow(TeacherType::Product_Operate, *product);
    if (!guide) return;
    // The row holds the button as a number. It has to be a type the bar has, as
    // `GetButtonTransform` returns null for others.
    const auto button = static_cast<ButtonType>(guide->buttonType);
    startGuide(*guide, product->battle->viewProductOperate()->GetButtonTransform(button));
}

void TeacherManager::checkProductItemClick(const Ref<GBattle>& battle) {
    if (!ShownScreens::layerIs(MainLayerTypes::Battle) || DB::User().Level >= cf_const::values().bagOpenLevel) return;
    // Asked before the item is chosen, so the player's selection does not change for a guide that
    // is no longer due.
    if (!candidate(TeacherType::Special_Product_Items_click)) return;
    const Ref<Product> product = battle->productSearchManager()->findItemsProduct();
    if (!product) return;
    product->choose();
    checkSpecial(TeacherType::Special_Product_Items_click, product->node());
}

void TeacherManager::checkDoorGuide(const Ref<GBattle>& battle) {
    if (!battle->isMain()) return;
    // The mark stays for good, so a finished branch guide must not hold up the next one.
    if (DB::BattleArea().HasNewBranchBattle) guideDoor(TeacherType::GoBranchBattle1, *battle);
    // Independent of the branch guide above: both can be tried in the same call, the branch first.
    if (DB::User().Level >= cf_const::values().timeLimitBranchSceneOpenLevel) {
        guideDoor(TeacherType::GoldBlackEnter1, *battle);
    }
}

void TeacherManager::guideDoor(TeacherType tp, const GBattle& battle) {
    const Ref<Product> door = battle.productSearchManager()->findProductById(GlobalData::PRODUCT_DOOR);
    // The flag is cleared only when the board has a door and `checkSpecial` accepts the guide;
    // otherwise it keeps its value for a later try.
    if (door && checkSpecial(tp, door->node())) *BattleAreaManager::willIsTimeSceneOnce = false;
}

void TeacherManager::checkBuildTipTeacher(const Ref<GBattle>& battle) {
    if (!battle->config().HasBuilTip || !battle->showsBuildTip() || !candidate(TeacherType::BuildRoom)) return;
    if (battle->orderManager()->hasCantFinish()) checkSpecial(TeacherType::BuildRoom, battle->buildTipButton());
}

// Selecting the generator brings up its free speed-up button, which asks for the guide.
void TeacherManager::checkFreeSpeedup(const Ref<Product>& product) {
    if (!candidate(TeacherType::FreeSpeedup)) return;
    const auto select = [product] {
        // The item may be destroyed during the two frames of delay, so it is tested here.
        if (isInPlay(product)) product->choose();
    };
    GTimer::ins().addFrameDelay(select, 2, "checkFreeSpeedup");
}

void TeacherManager::checkGoldBlackCreatorClick(const Ref<GBattle>& battle) {
    if (!battle->isGoldBlack()) return;
    for (const Ref<Product>& product : battle->productManager()->products()) {
        // The door is no target for this guide. The first other item is chosen and the search
        // ends; a board with only a door starts nothing.
        if (product->id() == GlobalData::PRODUCT_DOOR) continue;
        product->choose();
        checkSpecial(TeacherType::GoldBlackCreatorClick, product->node());
        return;
    }
}

void TeacherManager::checkGoldBlackMerge(const Ref<GBattle>& battle) {
    if (!battle->isGoldBlack() || !candidate(TeacherType::GoldBlackProductMerge)) return;
    const std::vector<Ref<Product>> products = battle->productManager()->products();
    // Finds the first two items with equal ids: among 4, 7, 9, 7 it is the second and the fourth.
    // The local list keeps both iterators in one container, and for the last item the inner range
    // is empty.
    for (auto earlier = products.begin(); earlier != products.end(); ++earlier) {
        const auto later = std::find_if(earlier + 1, products.end(),
                                        [&](const Ref<Product>& other) { return other->id() == (*earlier)->id(); });
        if (later == products.end()) continue;
        checkSpecial(TeacherType::GoldBlackProductMerge, (*earlier)->node(), (*later)->node());
        return;
    }
}
