#include "board/items/ProductGoldBlack.h"

#include "board/live/GBattle.h"
#include "board/rules/BoardNews.h"
#include "board/views/ViewProductOperate.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(ProductGoldBlack);

namespace {

// Until the card has landed.
constexpr float discoveryDelay = 0.6f;

}  // namespace

void ProductGoldBlack::init() {
    if (!DB::Battle().IsGetThisGoldBlack(id()) && !DB::Battle().isUnlockProduct(id())) {
        GTimer::ins().addDelay({this, &ProductGoldBlack::showDiscovery}, discoveryDelay, "goldBlack unlock pop");
    }
    Product::init();
}

void ProductGoldBlack::showDiscovery() {
    if (!isDestroyed()) BoardNews::raiseFor(BoardNews::Kind::GoldBlackFound, *this);
}

void ProductGoldBlack::collect(const std::string& source) {
    if (isDestroyed()) return;
    LogEvent::ins().BlackGold_Collection(id(), productGoldBlackCfg()->goldBlackScore, source);
    itemsClickGot();
}

void ProductGoldBlack::click() {
    if (!takesTaps()) return;
    choose();
    TeacherManager::ins().checkSpecial(TeacherType::Special_GoldBlackViewGuideCollect,
                                       battle->viewProductOperate()->GetButtonTransform(ButtonType::goldBlackTake));
}

ButtonType ProductGoldBlack::getShowButtonType() const {
    return state() == ProductState::Open ? ButtonType::goldBlackTake : Product::getShowButtonType();
}

void ProductGoldBlack::itemsClickGot() {
    const int score = productGoldBlackCfg()->goldBlackScore;
    withdraw();
    DB::GoldBlack().AddNewGetGoldBlackProduct(cfg()->battleType, id());
    DB::Battle().addGoldBlackScore(battle->battleType(), id(), score);
    EEvent::ins().Emit(EEventName::OnGoldBlackNewGetListChange);
    // Like any item that is collected, the card turns into what it is worth as it takes off, silently: the counter
    // hears of it when the icon lands. The score is the player's own, and needs no server.
    const Callback<> fly{this, [this, score] { flyToTopBar(MyItemType::GoldBlack, score); }};
    DB::User().changeItem(MyItemType::GoldBlack, score, "CollectItem", fly, false);
    BoardNews::raise(BoardNews::Kind::Collected, {}, MyItemType::Gems);
}
