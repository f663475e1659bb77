/*
 * Puts the order strip and the dialogs around it into fixed states, one for each gallery entry.
 * Entries that show chosen customers start with clearStrip, which empties the counter, and then
 * build their cards with addCard. The event and story entries write their state into DB first and
 * open the screen or call the manager afterwards. Product, role and event ids refer to the config
 * tables and have to exist there.
 */
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/OrderRows.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "data/player/Story.h"
#include "enums/MyItemType.h"
#include "lab/gallery/Gallery.h"
#include "lab/play/HeadlessGame.h"
#include "lab/play/Player.h"
#include "orders/OrderDirectBuyManager.h"
#include "orders/OrderManager.h"
#include "orders/OrderUtils.h"
#include "orders/cards/Order.h"
#include "orders/cards/OrderLeave.h"
#include "orders/cards/OrderNeedProduct.h"
#include "orders/events/OrderEventManager.h"
#include "orders/events/OrderEventUtils.h"
#include "orders/events/screens/OrderEventEvaluate.h"
#include "orders/special/screens/OrderSpecialReset.h"
#include "orders/stories/screens/RoleDialog.h"
#include "orders/stories/screens/StoryRoles.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr BattleType mainBoard = BattleType::battle;

// Asks for the active battle at each call, so a board has to be open by then.
OrderManager& strip() {
    return *GBattle::ActiveBattle()->orderManager();
}

// Lets the first day's story pass and empties the counter, with nothing in front of it.
void clearStrip(HeadlessGame& game, Player& player) {
    game.wait(12);
    strip().removeAllOrder(false);
    game.wait(0.5);
    player.setLevel(6);
    game.wait(1);
    player.closePops();
}

// The order is filled in before the card is made from it, and the tags are set once the card is on
// the strip. Without products the list stays empty, and an order without a customer gets no reward
// here.
Ref<OrderBase> addCard(OrderType type, int roleId, std::vector<int> products = {}) {
    const std::shared_ptr<OrderData> order = OrderUtils::newOrder(type);
    order->roleId = roleId;
    order->products = std::move(products);
    order->spc_seconds = 2400;
    if (OrderUtils::hasCustomer(*order)) OrderUtils::setOrderReward(mainBoard, *order);
    const Ref<OrderBase> card = OrderBase::create(GBattle::ActiveBattle(), order);
    strip().addOrder(card);
    strip().setTagProducts();
    return card;
}

// Gives the id of the first special customer of the asked kind. The column holds 0 or 1, hence the
// cast of the flag. The table needs a row of both kinds, as the found row is read at once.
int specialRole(bool isThief) {
    // Kept in a local: ranges::find on a temporary container gives back no iterator to
    // dereference.
    const auto rows = BtConfigManager::GetCfbt_orderSpecials(mainBoard).values();
    return (*std::ranges::find(rows, int{isThief}, &cfbt_orderSpecial::isThief))->id;
}

// dayStart is told the board but not the day, so the day is stored first.
void turnToDay(int day) {
    DB::Order().Day.Set(mainBoard, day);
    OrderEventManager::ins().dayStart(mainBoard);
}

void openRoleBook() {
    DB::Story().UnlockRoles.Set({2, 3, 4, 5, 7, 8});
    DB::Story().UnlockNewBiography.Set({21, 41});
    GUIManager::addPop<StoryRoles>();
}

}  // namespace

GALLERY(OrderStory) {
    game.wait(1);
}

GALLERY(OrderStrip) {
    clearStrip(game, player);
    addCard(OrderType::Order, 2, {1005});
    const Ref<OrderBase> offered = addCard(OrderType::Order, 3, {1043, 1022});
    addCard(OrderType::Order, 4, {1007, 1044, 1063});
    // 1005 is all that the first card wants, 1043 is one of the second card's two, and the third
    // card gets nothing.
    player.placeProduct(1005, 4, 3);
    player.placeProduct(1043, 4, 2);
    OrderDirectBuyManager::Instance().DirectBuyFlagSetParent(
        offered->node(), offered->node()->getAllInChildren<OrderNeedProduct>().back(), 1);
}

namespace {

// A customer of a full counter says a passing line, the speaker being the card at that place from the left.
void sayOnFullStrip(HeadlessGame& game, Player& player, int speakerPlace) {
    clearStrip(game, player);
    std::vector<Ref<OrderBase>> cards;
    for (const auto& [role, products] :
         std::vector<std::pair<int, std::vector<int>>>{{2, {1004}}, {3, {1043, 1022}}, {4, {1005}}, {5, {1044, 1003}}})
        cards.push_back(addCard(OrderType::Order, role, products));
    strip().sortOrderItems();
    game.wait(1);
    // Counts in the order of creation: 0 is the card of role 2, 2 that of role 4. A place outside
    // 0 to 3 throws.
    const Ref<OrderBase> speaker = cards.at(speakerPlace);
    RoleDialog::create(GBattle::ActiveBattle(), speaker->node(),
                       *BtConfigManager::GetCf_storyRandomDialog(mainBoard).front());
}

}  // namespace

GALLERY(RoleDialog) {
    sayOnFullStrip(game, player, 0);
}

GALLERY(RoleDialogNearTheEdge) {
    sayOnFullStrip(game, player, 2);
}

GALLERY(OrderStepsAndLeave) {
    clearStrip(game, player);
    addCard(OrderType::Order, 5, {1004, 1005});
    addCard(OrderType::Order, 6, {1005, 1043, 1022})->setSubmitByStep();
    const Ref<OrderBase> leaving = addCard(OrderType::Order, 7, {1063});
    player.placeProduct(1004, 4, 3);
    // Completes the first card, which wants 1004 and 1005; the second wants 1005 too and still
    // lacks 1043 and 1022.
    player.placeProduct(1005, 4, 2);
    leaving->orderLeave->openOrClose();
}

GALLERY(OrderSpecials) {
    clearStrip(game, player);
    addCard(OrderType::OrderSpecial, specialRole(false), {1004, 1005, 1043});
    // Replaces the 2400 seconds from addCard by 900, a quarter of an hour.
    addCard(OrderType::OrderSpecial, specialRole(true), {1007, 1044, 1063})->data->spc_seconds = 900;
    addCard(OrderType::OrderOthers, OrderUtils::nobodyRoleId);
    for (int column = 2; const int product : {1004, 1005, 1043}) player.placeProduct(product, 4, column++);
}

GALLERY(OrderEventCards) {
    clearStrip(game, player);
    const auto events = OrderEventUtils::getEventCfgs(OrderEventType::Random);
    // Event and day type are stored before the guests are asked for, since that call takes no
    // argument. The tables must yield an event with special orders and at least two guests, as
    // at(1) throws otherwise.
    DB::OrderEvent().NextEventId = (*std::ranges::find(events, 1, &cfbt_orderEvent::isSpecialOrder))->id;
    DB::Order().DayType.Set(mainBoard, DayOrderType::Event);
    const auto guests = OrderEventUtils::getOrderSpecialsList();
    addCard(OrderType::Order, guests.at(0)->id, {1005, 1043});
    addCard(OrderType::OrderSpecial, guests.at(1)->id, {1007, 1044, 1063});
    addCard(OrderType::OrderAd, OrderUtils::nobodyRoleId);
}

GALLERY(OrderSpecialReset) {
    GUIManager::addPop<OrderSpecialReset>()->show(GBattle::ActiveBattle(), specialRole(false), {}, false);
}

GALLERY(OrderSpecialResetThief) {
    player.setItem(MyItemType::Gold, 500);
    GUIManager::addPop<OrderSpecialReset>()->show(GBattle::ActiveBattle(), specialRole(true), {}, true);
}

GALLERY(OrderEventNewDay) {
    turnToDay(7);
}

GALLERY(OrderEventNewDayToday) {
    turnToDay(9);
}

GALLERY(OrderEventPre) {
    DB::OrderEvent().NextEventId = 1;
    DB::OrderEvent().HintProducts.Set({1005, 1043, 1022});
    DB::OrderEvent().HinProductLibs.Set({1063});
    OrderEventManager::ins().addHintProduct(mainBoard);
}

GALLERY(OrderEventEvaluate) {
    DB::OrderEvent().Stars.Add(4);
    GUIManager::addPop<OrderEventEvaluate>()->show(1, OrderEventManager::payRating(1));
    game.wait(1.2);
}

GALLERY(StoryRoles) {
    openRoleBook();
}

GALLERY(StoryRoleDetail) {
    openRoleBook();
    player.tap("StoryRoles/=" + DataCfg::cf_storyLangs().at(DataCfg::cf_storyRoles().at(2).nameLangId).getLang());
}

GALLERY(StoryRoleBiography) {
    // An entry is also a function, named show and the entry's name, so this one goes on from the
    // open role detail.
    showStoryRoleDetail(game, player);
    player.tap("StoryRoleDetail/item0");
}
