/*
 * Shows the entrance while a wishing period runs and lights its red dot when the pool or the
 * wishing pass has something waiting. Every event it listens to ends in the same refresh, which
 * reads the managers afresh: some reach it through adapters that drop the event's argument, others
 * after a short delay. What creation subscribes, destruction removes with the same pairs of object
 * and method. A click leads to the pass while a reward waits there, otherwise to the pool.
 */
#include "chance/wishing/screens/WishingEntranceButton.h"

#include "activities/pass/BasePass.h"
#include "chance/wishing/WishingActivityManager.h"
#include "chance/wishing/screens/WishingPop.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "enums/BattlePassType.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "platform/scene/Ahead.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(WishingEntranceButton);

namespace {

constexpr float refreshDelay = 0.1f;

// Whether the wishing pass has a reward to take, which the entrance leads to first.
bool passHasReward() {
    bool hasReward = false;
    // The call fills `hasReward`, so it has to stand left of the `&&`. Level 0 counts as a level
    // here; only a negative result means none.
    return BasePass::WishingPass().getCanRewardLevel(hasReward) >= 0 && hasReward;
}

// Creation and destruction both walk these lists, so a key added here is subscribed and removed
// alike. Its event must carry no arguments, as the handler takes none.
constexpr std::array plainRefreshes{EEventName::OnPassEnd, EEventName::PassLevelRewardGet,
                                    EEventName::OnWishActivityEnd};
constexpr std::array lateRefreshes{EEventName::LevelUp, EEventName::LoginOrDeleteAccount};

}  // namespace

void WishingEntranceButton::onCreate() {
    _btn->onClick.clear();
    _btn->onClick.add({this, &WishingEntranceButton::OnWishingClick});
    // Each subscription names its method without overloads, so that it is removed exactly.
    const auto plain = static_cast<void (WishingEntranceButton::*)()>(&WishingEntranceButton::Refresh);
    const auto ofPass = static_cast<void (WishingEntranceButton::*)(BattlePassType)>(&WishingEntranceButton::Refresh);
    for (const EEventName key : plainRefreshes) EEvent::ins().On(key, {this, plain});
    EEvent::ins().On(EEventName::OnPassExpChange, {this, ofPass});
    EEvent::ins().On(EEventName::BattlePassLevelUnlock, {this, &WishingEntranceButton::_Refresh});
    for (const EEventName key : lateRefreshes) EEvent::ins().On(key, {this, &WishingEntranceButton::_WaitFrameRefresh});
    DB::User().onChangeItemAdd({this, &WishingEntranceButton::OnItemChange});
    GTimeServer::OnGotServerTime().add({this, plain});
    // A period that the server's time starts only after this button heard of it.
    WishingActivityManager::ins().NewActivityStart.add({this, plain});
    // Events tell only of later changes, so the first state is worked out here.
    Refresh();
}

void WishingEntranceButton::onDestroy() {
    const auto plain = static_cast<void (WishingEntranceButton::*)()>(&WishingEntranceButton::Refresh);
    const auto ofPass = static_cast<void (WishingEntranceButton::*)(BattlePassType)>(&WishingEntranceButton::Refresh);
    for (const EEventName key : plainRefreshes) EEvent::ins().Off(key, {this, plain});
    EEvent::ins().Off(EEventName::OnPassExpChange, {this, ofPass});
    EEvent::ins().Off(EEventName::BattlePassLevelUnlock, {this, &WishingEntranceButton::_Refresh});
    for (const EEventName key : lateRefreshes)
        EEvent::ins().Off(key, {this, &WishingEntranceButton::_WaitFrameRefresh});
    DB::User().onChangeItemRemove({this, &WishingEntranceButton::OnItemChange});
    GTimeServer::OnGotServerTime().remove({this, plain});
    WishingActivityManager::ins().NewActivityStart.remove({this, plain});
    // A delayed refresh may still be pending from a level-up or login just before.
    GTimer::ins().removeDelay({this, plain});
}

void WishingEntranceButton::Refresh() {
    // Let go even when no period runs: the delayed path takes pictures only while this list is
    // empty.
    picturesHeld.clear();
    WishingActivityManager& pool = WishingActivityManager::ins();
    const bool isOpen = pool.JudgeDuring();
    // Hiding the node leaves the subscriptions in place, which is how a later event can show it
    // again.
    self().setActive(isOpen);
    if (!isOpen) return;
    const bool red = pool.IsShowWishRedPoint();
    const bool passReward = passHasReward();
    if (passReward) TeacherManager::ins().checkSpecial(TeacherType::Special_WishEntrance, node());
    _redPoint->setActive(red || passReward);
}

void WishingEntranceButton::Refresh(BattlePassType) {
    Refresh();
}

void WishingEntranceButton::_Refresh(int) {
    Refresh();
}

void WishingEntranceButton::OnItemChange(MyItemType myItemType, int, int, const std::string&) {
    if (myItemType == MyItemType::WishingCoin || myItemType == MyItemType::WishingTicket) Refresh();
}

// A period that the new level opens shows the entrance only with the refresh a moment later: its icon is made ready
// meanwhile, so that the frame that shows it draws it at once.
void WishingEntranceButton::_WaitFrameRefresh() {
    // A second event within the delay finds the list filled and keeps the pictures already held. A
    // visible entrance needs none.
    if (!self().isActive() && picturesHeld.empty()) picturesHeld = Ahead::holdPictures(node());
    const auto plain = static_cast<void (WishingEntranceButton::*)()>(&WishingEntranceButton::Refresh);
    GTimer::ins().addDelay({this, plain}, refreshDelay, "WaitFrameRefreshWishingEntrance", true);
}

void WishingEntranceButton::OnWishingClick() {
    // Asked again at the click, since the reward may have been taken or earned since the last
    // refresh.
    if (passHasReward()) {
        TeacherManager::ins().finishSpecial(TeacherType::Special_WishEntrance);
        return BasePass::WishingPass().ShowPassPop({});
    }
    // The tab is chosen before the window's setup runs, which then finds its tabs made and does
    // not open the pool a second time.
    GUIManager::addPop<WishingPop>()->OpenWishingPanel();
}
