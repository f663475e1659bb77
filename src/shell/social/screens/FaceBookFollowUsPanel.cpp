/*
 * Sends the player to the social page and pays a reward once they come back to the game. A tap on
 * the follow button sets _isClick and opens the page; the next return of the focus books the
 * reward, raises the reward event and closes the dialog. FaceBookButton listens to that event and
 * hides itself when the reward is taken.
 */
#include "shell/social/screens/FaceBookFollowUsPanel.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RewardRows.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/settings/Settings.h"
#include "services/NativeBridge.h"
#include "services/ServiceHooks.h"
#include "services/analytics/LogEvent.h"
#include "services/social/FaceBookFollowUsManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(FaceBookFollowUsPanel);
COMPONENT(FaceBookButton);

void FaceBookFollowUsPanel::setup() {
    // Remembers in the player's data that the dialog has come up by itself; opening it from the
    // button doesn't set this.
    if (isAutoPop) DB::User().IsAutoPopFaceBookFollowUs = true;
    _itemCell->setActive(false);
    _closeButton->onClick.add({this, &FaceBookFollowUsPanel::close});
    _laterButton->onClick.add({this, &FaceBookFollowUsPanel::close});
    _followUsButton->onClick.add({this, &FaceBookFollowUsPanel::OnFollowUsClick});
    if (const cfbt_reward* row = DataCfg::cfbt_rewards().find(cf_const::values().facebookfFollowUsRewardId)) {
        // Without a configured row the list stays empty, and the dialog opens with no rewards to
        // show.
        _rewardDatas = row->getRewardDatas(false, false, true);
    }
    ServiceHooks::installed().showRewards(_itemContent, _itemCell, _rewardDatas);
    LogEvent::ins().FaceBookFollowOpen();
}

void FaceBookFollowUsPanel::OnFollowUsClick() {
    LogEvent::ins().FaceBookFollowClick();
    // With the reward already taken the page isn't opened; the event lets the home button catch
    // up.
    if (FaceBookFollowUsManager::Instance().IsGetActivityReward()) {
        EEvent::ins().Emit(EEventName::OnGetFaceBookFollowUsReward);
        return close();
    }
    // Set before the page opens, since onAppFocus pays nothing without it.
    _isClick = true;
    NativeBridge::OpenFaceBookURL(Settings::current().socialPageUrl, Settings::current().socialPageId);
}

void FaceBookFollowUsPanel::onAppFocus(bool focused) {
    // A dialog that is closing was left before the player came back, which forfeits the reward of that visit.
    if (!focused || !_isClick || isClosing || FaceBookFollowUsManager::Instance().IsGetActivityReward()) return;
    // Taken with the booking of its rewards, in one step: they are paid once however the game ends, and gems that the
    // server refuses stay owed until it answers.
    DB::User().IsGetFaceBookFollowUsReward = true;
    ServiceHooks::installed().payEarned(_rewardDatas, "FacebookFollow", {});
    // Raised only after the reward is booked, because listeners check on the spot whether it has
    // been taken.
    EEvent::ins().Emit(EEventName::OnGetFaceBookFollowUsReward);
    close();
}

void FaceBookButton::onCreate() {
    EEvent::ins().On(EEventName::LevelUp, {this, &FaceBookButton::Refresh});
    EEvent::ins().On(EEventName::OnGetFaceBookFollowUsReward, {this, &FaceBookButton::Refresh});
    _faceBookButton->onClick.add({this, &FaceBookButton::OnFaceBookClick});
    Refresh();
}

void FaceBookButton::onDestroy() {
    EEvent::ins().Off(EEventName::LevelUp, {this, &FaceBookButton::Refresh});
    EEvent::ins().Off(EEventName::OnGetFaceBookFollowUsReward, {this, &FaceBookButton::Refresh});
}

void FaceBookButton::Refresh() {
    const auto& manager = FaceBookFollowUsManager::Instance();
    // Needs both an open activity and a reward not yet taken, so the button disappears for good
    // once it is paid.
    _faceBookButton->setActive(manager.IsOpenActivity() && !manager.IsGetActivityReward());
}

void FaceBookButton::OnFaceBookClick() {
    GUIManager::addPop<FaceBookFollowUsPanel>();
}
