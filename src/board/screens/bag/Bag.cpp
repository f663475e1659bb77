/*
 * Runs the bag dialog: it picks the tab, shows that tab's items and reacts to new slots, extra
 * slots and requests to close. setup takes the tab from willType, which falls back to Common for
 * the next opening, and stores it in currentType, which the other methods read. refresh then hands
 * the items to BagScroll, or to BagReCreator for the reissued ones. Leaving a tab or closing the
 * dialog passes the items through putItemsBack.
 */
#include "board/screens/bag/Bag.h"

#include "board/grid/MapManager.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/screens/bag/BagReCreator.h"
#include "board/screens/bag/BagScroll.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(Bag);

namespace {
// The pass's privileges are granted just after its purchase is announced.
constexpr float passRefreshDelay = 0.1f;
// The item that was taken out lands first.
constexpr float closeDelay = 0.55f;
}  // namespace

void Bag::setup() {
    closeBtn->onClick.add({this, &Bag::close});
    EEvent::ins().On(EEventName::OnBagRefresh, {this, &Bag::onPassBought});
    EEvent::ins().On(EEventName::bt_bagNewSlot, {this, &Bag::onNewSlot});
    EEvent::ins().On(EEventName::CloseBag, {this, &Bag::closeSoon});
    DB::User().onChangeItemAdd({this, &Bag::onItemChanged});

    // From here on there may be items to put back, so close looks at this flag.
    isSetUp = true;
    *currentType = std::exchange(*willType, BagType::Common);
    refresh(0);
    LogEvent::ins().BackPack_Open(!battle->productManager()->canPutBag(BagType::Creator),
                                  battle->mapManager()->getEmptyTilesCount());
    // The tabs are wired after the first refresh, and setUpTab relies on currentType being chosen
    // already.
    for (const Ref<Toggle>& tab : toggles) setUpTab(tab);
}

void Bag::setUpTab(const Ref<Toggle>& tab) {
    const BagType kind = parseEnum<BagType>(tab->node()->name()).value();
    // The guide points at the generator tab only while the bag is on the ordinary one, as there is
    // nothing to click if that tab is already open.
    if (kind == BagType::Creator && *currentType == BagType::Common) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_BagCreatorClick, tab->node());
    }
    if (kind == BagType::ReCreator) {
        tab->setActive(!battle->productManager()->getBagReissueProducts().empty());
        reCreatorRed->setActive(true);
    }
    // Marks the tab without raising its change event, as setup has already filled the list.
    if (kind == *currentType) tab->setOnWithoutNotify(true);
    tab->onValueChanged.add({this, [this, kind](bool isOn) { onTabSwitched(kind, isOn); }});
}

void Bag::onTabSwitched(BagType kind, bool isOn) {
    // Has to come before currentType changes, because putItemsBack uses it to find the items of
    // the tab being left. It also runs for the tab that is switched off, which then stops at the
    // next line.
    putItemsBack();
    if (!isOn) return;
    *currentType = kind;
    if (kind == BagType::Creator) TeacherManager::ins().finishSpecial(TeacherType::Special_BagCreatorClick);
    refresh(0);
}

void Bag::refresh(int jumpRow) {
    if (isClosing || !battle) return;
    const bool isReissue = *currentType == BagType::ReCreator;
    bagReCreator->setActive(isReissue);
    scroll->setActive(!isReissue);
    // The reissued list has no use for jumpRow; only the slot list scrolls.
    if (isReissue) return bagReCreator->show(battle->productManager()->getBagReissueProducts());
    scroll->show(*currentType, itemsOfTab(), jumpRow);
}

std::vector<Ref<Product>> Bag::itemsOfTab() const {
    const ProductManager::Bags bags = battle->productManager()->getBagsProducts();
    return *currentType == BagType::Common ? bags.common : bags.creators;
}

void Bag::putItemsBack() {
    if (!battle || !battle->productManager()) return;
    // Covers the open tab's items and the reissued ones. When the reissue tab is open, itemsOfTab
    // gives the generators.
    for (const Ref<Product>& item : itemsOfTab()) item->putToBagTmp();
    const auto reissued = battle->productManager()->getBagReissueProducts();
    for (const Ref<Product>& item : reissued) item->putToBagTmp();
    reCreatorRed->setActive(!reissued.empty());
}

void Bag::onNewSlot(int row, const std::string& costTag) {
    if (isClosing || !battle) return;
    LogEvent::ins().BackPack_Buy(*currentType, !battle->productManager()->canPutBag(*currentType),
                                 battle->mapManager()->getEmptyTilesCount(), costTag);
    // Laying out the bag again shows the new slot, and jumping to its row keeps the player where
    // the purchase was made.
    refresh(row);
}

void Bag::onPassBought() {
    GTimer::ins().addDelay({this, [this] { onNewSlot(0, "BrundPass"); }}, passRefreshDelay, "bag refresh");
}

void Bag::onItemChanged(MyItemType kind, int, int change, const std::string&) {
    // Only a gain of extra slots calls for a new layout; other items and losses are ignored here.
    if (kind == MyItemType::BagExtraSlot && change > 0) refresh(0);
}

void Bag::closeSoon() {
    GTimer::ins().addDelay({this, &Bag::close}, closeDelay, "closeBag");
}

void Bag::close() {
    BattlePopBase::close();
    // Clearing the flag while reading it means that items go back once, even if a button and the
    // delayed close both get here. A dialog that was never set up skips this.
    if (std::exchange(isSetUp, false)) putItemsBack();
}
