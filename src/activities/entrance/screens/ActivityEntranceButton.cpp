/*
 * Runs the entrance button: one method decides the red dot, and everything that may change the dot
 * leads back to it. Creation subscribes it to account, level and activity events and to item
 * changes, then sets the dot once at the start. A click spends the day's first visit before it
 * opens the list. Apart from that, a static hook registered with GUIManager loads the list's
 * pictures ahead of the tap.
 */
#include "activities/entrance/screens/ActivityEntranceButton.h"

#include "activities/entrance/screens/ActivityEntrancePop.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/CollectLotteryManager.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "framework/events/EEvent.h"
#include "platform/ui/Button.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ActivityEntranceButton);

namespace {

// The red dots of the listed activities.
bool anyActivityWaits() {
    return BingoActivityManager::ins().IsShowBingoRedPoint() || CollectLotteryManager::ins().IsShowRedPoint() ||
           CollectExchangeManager::ins().IsShowRedPoint() || StarRankingActivityMgr::ins().IsShowRedPoint() ||
           CollectRankingActivityMgr::ins().IsShowRedPoint();
}

// The constant exists only for its initializer, which registers the hook during static
// initialization, before a button exists.
[[maybe_unused]] const bool readied =
    GUIManager::readiesAhead(nameOf<ActivityEntrancePop>(), &ActivityEntranceButton::readyListAhead);

}  // namespace

void ActivityEntranceButton::readyListAhead() {
    const Ref<BaseLayer> layer = GUIManager::sceneLayer();
    if (!layer) return;
    // The new holds are taken before the assignment drops the old ones, so a picture in both sets
    // is never let go in between, and repeated calls do not pile up.
    for (const Ref<ActivityEntranceButton>& entrance : layer->node()->getAllInChildren<ActivityEntranceButton>(true))
        entrance->listPictures = ActivityEntrancePop::holdCardPictures();
}

void ActivityEntranceButton::onCreate() {
    _entranceBtn->onClick.add({this, &ActivityEntranceButton::onClick});
    EEvent& events = EEvent::ins();
    for (const EEventName key : {EEventName::OnActivityEntranceInfoChange, EEventName::FoodTowerLeftFreeDrawCountChange,
                                 EEventName::LoginOrDeleteAccount, EEventName::LevelUp}) {
        events.On(key, {this, &ActivityEntranceButton::RefreshRedPoint});
    }
    DB::User().onChangeItemAdd({this, &ActivityEntranceButton::onChangeItem});
    RefreshRedPoint();
}

void ActivityEntranceButton::onDestroy() {
    if (_entranceBtn) _entranceBtn->onClick.remove({this, &ActivityEntranceButton::onClick});
    // The component may be destroyed while the data is not ready, so DB::User() is reached only
    // behind this check.
    if (DB::isReady()) DB::User().onChangeItemRemove({this, &ActivityEntranceButton::onChangeItem});
}

void ActivityEntranceButton::onClick() {
    // Cleared before the refresh, which reads it. The dot can still stay lit if an activity waits.
    DB::User().DayFirstEnterActivityTrance = false;
    RefreshRedPoint();
    GUIManager::addPop<ActivityEntrancePop>();
}

void ActivityEntranceButton::onChangeItem(MyItemType kind, int, int, const std::string&) {
    if (kind == MyItemType::FoodTowerDrawCount) RefreshRedPoint();
}

void ActivityEntranceButton::RefreshRedPoint() {
    _redPoint->setActive(DB::User().DayFirstEnterActivityTrance || anyActivityWaits());
}
