/*
 * Lets the player fill the slots of a pack from a list of candidate products, then takes the pack
 * with those picks. show() has to come before the taps mean anything: it keeps the rows and
 * callbacks, builds the cells and selects slot 0. From then on taps change record, the map from
 * slot index to pick, and checkOkShow() switches the confirm button by its size. Closing hands the
 * picks so far to endcall, while confirming passes them to ProductChoose::take() and leaves the
 * outcome to buyFinish().
 */
#include "offers/choose/screens/StoreProductChoose.h"

#include <cmath>

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/board/Products.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/store/StoreUtils.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/MyButton.h"
#include "offers/choose/screens/ProductChooseBox.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(StoreProductChoose);

namespace {

// A line added twice would have its products counted twice, because addUnlockProducts() sums the
// counts of equal products.
void addOnce(std::vector<int>& lines, int line) {
    if (std::ranges::find(lines, line) == lines.end()) lines.push_back(line);
}

// Asked only of a line's first product, and the answer decides for the whole line: a creator id,
// an item reward or a propId of 1 or more there keeps the line out.
bool isPlain(const cfbt_product& product) {
    return product.willCreatorIDs.empty() && product.creatorIDs.empty() && product.itemReward.empty() &&
           product.propId < 1;
}

// The lines whose products the pack offers by their place in the line.
std::vector<int> offeredLines() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    const BattleType type = board ? board->battleType() : BattleType::battle;
    std::vector<int> lines = DB::Products().getCreateLines(type);
    // On a board of type battle the created lines suffice unless there are none. On other types
    // the area row's resLines join them, but only those whose last product exists and has no
    // creatorIDs.
    if (lines.empty() || type != BattleType::battle) {
        if (const cfbt_battleArea* area = DataCfg::cfbt_battleAreas().find(type)) {
            for (const int id : GUtils::SplitStringToIntList(area->resLines, '|')) {
                const cfbt_productLine* line = DataCfg::cfbt_productLines().find(id);
                if (!line) continue;
                const std::vector<int> products = GUtils::SplitStringToIntList(line->products, '|');
                const cfbt_product* top =
                    products.empty() ? nullptr : DataCfg::GetProduct(products.back(), false, false);
                if (top && top->creatorIDs.empty()) addOnce(lines, id);
            }
        }
    }
    return lines;
}

// A productId of 0 stands for an empty slot and hides both icon and number. The num node is
// optional in the cell.
void showSlot(const Ref<Node>& cell, int productId, int count) {
    const Ref<Image> icon = cell->get<Image>("icon");
    icon->setActive(productId != 0);
    if (const Ref<Node> num = cell->find("num")) {
        num->setActive(productId != 0);
        num->get<Text>()->setText(fmt::format("x{}", count));
    }
    if (productId != 0) RewardData().setProduct(productId, count).setIcon(icon);
}

}  // namespace

OrderedMap<int, int> StoreProductChoose::candidates(const cfbt_rewardChoose& choose) {
    OrderedMap<int, int> list;
    // Entries read as "id,count", with a count of 1 when it is left out. "101,2|102|101" gives 101
    // a count of 3 and 102 a count of 1, provided that both products exist and belong to the
    // active board; others are dropped.
    for (const std::string& entry : GUtils::SplitStringToStringList(choose.products, '|')) {
        const std::vector<int> parts = GUtils::SplitStringToIntList(entry, ',');
        if (parts.empty()) continue;
        const cfbt_product* product = DataCfg::GetProduct(parts[0], false, false);
        if (product && product->isBelongActiveBattle()) addCandidate(list, parts[0], parts.size() > 1 ? parts[1] : 1);
    }
    // These join the same list, so a product that is both listed and within the range gets the sum
    // of both counts.
    if (!choose.percentRange.empty()) addUnlockProducts(choose, list);
    return list;
}

void StoreProductChoose::addCandidate(OrderedMap<int, int>& list, int productId, int count) {
    list.set(productId, list.valueOr(productId) + count);
}

// The products of the lines at hand whose place in their line lies within the row's share of it.
void StoreProductChoose::addUnlockProducts(const cfbt_rewardChoose& choose, OrderedMap<int, int>& list) {
    const std::vector<float> range = GUtils::SplitStringToFloatList(choose.percentRange, '|');
    // Without both bounds no line products are added, and the listed products remain the only
    // candidates.
    if (range.size() < 2) {
        Log::error("rewardChoose {} has a bad percentRange: {}", choose.id, choose.percentRange);
        return;
    }
    const float low = range[0];
    const float high = range[1];
    for (const int lineId : offeredLines()) {
        const cfbt_productLine* line = DataCfg::cfbt_productLines().find(lineId);
        if (!line) continue;
        const std::vector<int> products = GUtils::SplitStringToIntList(line->products, '|');
        const cfbt_product* first = products.empty() ? nullptr : DataCfg::GetProduct(products[0], false, false);
        if (!first || !isPlain(*first)) continue;
        const int n = static_cast<int>(products.size());
        // Positions count from 1, so the last product has a share of exactly 1, and both bounds
        // are inclusive. With four products and a range of "0.5|0.75" the shares are 0.25, 0.5,
        // 0.75 and 1, which offers the second and third product.
        for (int position = 1; position <= n; ++position) {
            const float share = static_cast<float>(position) / static_cast<float>(n);
            if (share >= low && share <= high) addCandidate(list, products[position - 1], choose.count);
        }
    }
}

// The guide layer and the event listener set here outlive a single tap, so onDestroy() has to undo
// both.
void StoreProductChoose::setup() {
    TeacherManager::ins().setLayer(GLayer::TeacherTarget);
    closeBtn->onClick.add({this, &StoreProductChoose::closeClick});
    okBtn->onClick.add({this, &StoreProductChoose::okClick});
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &StoreProductChoose::buyFinish});
}

void StoreProductChoose::show(const cfbt_stores& store, const cfbt_reward& reward,
                              const std::vector<RewardData>& rewardDatas, EndCall end, Callback<> buy, int gift) {
    itemCell->setActive(false);
    chooseCell->setActive(false);
    // Looked up before the other fields are kept: on failure rewardCfg is still null, which makes
    // checkOkShow() and okClick() return without touching the rows.
    cfg = DataCfg::cfbt_rewardChooses().find(reward.chooseId);
    if (!cfg) {
        Log::error("no find this chooseId:{0}", reward.chooseId);
        return ForceClose();
    }
    // Only the addresses are kept, so both rows must outlive the dialog. buyFinish() also compares
    // the store row by address, so a copy of it would not be recognised.
    storeCfg = &store;
    rewardCfg = &reward;
    buyCall = std::move(buy);
    endcall = std::move(end);
    giftId = gift;

    // The fixed items share the slots' parent and come first in it. They are kept out of
    // chooseCells, so that slot indexes start at 0 and match the keys of record. Product rewards
    // get no fixed cell.
    for (const RewardData& reward : rewardDatas) {
        if (reward.type == RewardType::Product) continue;
        const Ref<Node> cell = chooseCell->clone(chooseCellContent);
        cell->setActive(true);
        cell->at("addtip")->setActive(false);
        cell->at("select")->setActive(false);
        reward.setIcon(cell->get<Image>("icon"));
        if (const Ref<Node> num = cell->find("num"))
            num->get<Text>()->setText(RewardUtils::getFormatCount(reward.itemType, reward.count));
        if (const Ref<MyButton> tap = cell->get<MyButton>()) tap->lockScaleAnim = true;
        fixedCells.push_back(cell);
    }
    for (int i = 0; i < rewardCfg->chooseCount; ++i) {
        const Ref<Node> cell = chooseCell->clone(chooseCellContent);
        cell->setActive(true);
        cell->at("select")->setActive(false);
        showSlot(cell, 0, 0);
        // The index is copied into the handler, since it is the slot's key in record for as long
        // as the dialog lives.
        cell->get<Button>()->onClick.add({this, [this, i] { slotClick(i); }});
        chooseCells.push_back(cell);
    }

    // The list is a temporary that ends with this loop, so the tap handlers copy the id and the
    // count instead of referring to it.
    for (const auto& [productId, count] : candidates(*cfg)) {
        const Ref<Node> cell = itemCell->clone(itemContent);
        cell->setActive(true);
        cell->at("green")->setActive(false);
        RewardData().setProduct(productId, count).setIconAndNum(cell->get<Image>("icon"), cell->get<Text>("num"));
        TeacherManager::ins().checkSpecial(TeacherType::ChooseGift1, cell);
        cell->get<Button>()->onClick.add(
            {this, [this, cell, id = productId, n = count] { candidateClick(cell, id, n); }});
    }
    // With a chooseCount of 0 this selects nothing, and candidate taps are then ignored for want
    // of a selected slot.
    setChooseCell(0);
    checkOkShow();
}

// A tap on the chosen slot empties it, except the one that the guide asks for to show where the first pick went.
void StoreProductChoose::slotClick(int index) {
    const bool isGuided = TeacherManager::ins().finishSpecial(TeacherType::ChooseGift2);
    if (index == chooseIndex && !isGuided) {
        // The slot stays selected after it is emptied, so the next candidate tapped goes into it
        // again.
        cancelChooseId(index);
    } else {
        setChooseCell(index);
    }
    TeacherManager::ins().finishSpecial(TeacherType::ChooseGift3);
    if (chooseCells.size() >= 2) TeacherManager::ins().checkSpecial(TeacherType::ChooseGift3, chooseCells[1]);
    checkOkShow();
}

// Moves only the selection; record is left as it is. An index outside the slots changes nothing,
// and the icon shows just where record holds a pick.
void StoreProductChoose::setChooseCell(int index) {
    if (index < 0 || index >= static_cast<int>(chooseCells.size())) return;
    chooseIndex = index;
    chooseCellNow = chooseCells[index];
    for (int i = 0; i < static_cast<int>(chooseCells.size()); ++i) {
        chooseCells[i]->at("select")->setActive(i == index);
        const productInfo* held = record.find(i);
        chooseCells[i]->get<Image>("icon")->setActive(held != nullptr);
    }
}

void StoreProductChoose::candidateClick(const Ref<Node>& cell, int productId, int count) {
    // A candidate cell can fill one slot at a time, so a tap on one that is already held does
    // nothing, whichever slot is selected.
    for (const auto& [slot, info] : record) {
        if (info.itemCell == cell) return;
    }
    if (!chooseCellNow) return;
    TeacherManager::ins().finishSpecial(TeacherType::ChooseGift1);
    if (!chooseCells.empty()) TeacherManager::ins().checkSpecial(TeacherType::ChooseGift2, chooseCells[0]);
    setChooseId(cell, productId, count);
    checkOkShow();
}

// A pick does not move on to the next slot. With slot 0 selected, tapping A and then B leaves B in
// slot 0 and frees A, whose green mark must go before its entry is overwritten. To place A in slot
// 1, the player selects that slot first.
void StoreProductChoose::setChooseId(const Ref<Node>& cell, int productId, int count) {
    if (const productInfo* before = record.find(chooseIndex); before && before->itemCell) {
        before->itemCell->at("green")->setActive(false);
    }
    record.set(chooseIndex, {.itemCell = cell, .id = productId, .count = count});
    cell->at("green")->setActive(true);
    showSlot(chooseCellNow, productId, count);
    chooseCellNow->at("addtip")->setActive(false);
}

void StoreProductChoose::cancelChooseId(int index) {
    const productInfo* held = record.find(index);
    if (!held) return;
    // The mark is cleared before the erase, because held points into record and is not valid
    // afterwards.
    if (held->itemCell) held->itemCell->at("green")->setActive(false);
    record.erase(index);
    chooseCells[index]->at("addtip")->setActive(true);
    showSlot(chooseCells[index], 0, 0);
}

// To be called after each change of record. With a chooseCount of 3, two picks keep the button off
// and the third enables it and puts the price on it. A set rewardCfg means that storeCfg is set
// too, as show() sets them together.
void StoreProductChoose::checkOkShow() {
    if (!rewardCfg) return;
    const bool isFull = static_cast<int>(record.size()) == rewardCfg->chooseCount;
    okBtn->setInteractable(isFull);
    const Ref<Text> label = okBtn->node()->get<Text>("_price");
    if (isFull) {
        label->setText(StoreUtils::priceText(*storeCfg));
    } else {
        LanguageExtend::SetLang(label, "lang419");
    }
}

// Goes by slot index rather than by the order of the taps. If slot 0 holds two of 101, slot 1 is
// empty and slot 2 holds one of 205, the result is 101 with 2, then 205 with 1.
OrderedMap<int, int> StoreProductChoose::picks() const {
    OrderedMap<int, int> ids;
    for (int i = 0; i < static_cast<int>(chooseCells.size()); ++i) {
        if (const productInfo* held = record.find(i)) ids.set(held->id, ids.valueOr(held->id) + held->count);
    }
    return ids;
}

void StoreProductChoose::closeClick() {
    // An unfinished choice is handed back too, so the receiver must accept fewer picks than there
    // are slots.
    endcall(picks());
    close();
}

void StoreProductChoose::okClick() {
    if (!rewardCfg || isTaking || static_cast<int>(record.size()) != rewardCfg->chooseCount) return;
    // Blocks further taps while a take is pending. A refused take returns false, which frees the
    // button at once; otherwise buyFinish() frees it.
    isTaking = ProductChoose::take(*storeCfg, *rewardCfg, picks(), giftId);
}

void StoreProductChoose::buyFinish(bool succ, const cfbt_stores* row) {
    // The event is shared by the store entries, so results of other rows are ignored. After a
    // failure the dialog stays open with its picks, ready for another try.
    if (row != storeCfg) return;
    isTaking = false;
    if (!succ) return;
    close();
    buyCall();
}

void StoreProductChoose::onDestroy() {
    TeacherManager::ins().clearLayer();
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &StoreProductChoose::buyFinish});
}
