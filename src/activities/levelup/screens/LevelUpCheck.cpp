/*
 * Keeps a level number, a star count and a progress bar in step with the player's data. Star
 * changes, and on the top bar also level and account events, lead to refresh, which redraws the
 * texts, moves the bar and, on the top bar alone, goes on to offer the level-up. The bar may be an
 * image or a slider, and its current share is read back from whichever is there.
 */
#include "activities/levelup/screens/LevelUpCheck.h"

#include "activities/levelup/screens/PlayerLevelUp.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/motion/TweenMgr.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rooms/screens/AncientPanel.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LevelUpCheck);

namespace {
constexpr float fillSeconds = 1;
}

void LevelUpCheck::start() {
    DB::User().onChangeItemAdd({this, &LevelUpCheck::onChangeItem});
    if (isTopBar) {
        EEvent::ins().On(EEventName::LevelUp, {this, &LevelUpCheck::onLevelUp});
        EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &LevelUpCheck::onLevelUp});
    }
    refresh(false);
}

void LevelUpCheck::onDestroy() {
    DB::User().onChangeItemRemove({this, &LevelUpCheck::onChangeItem});
    EEvent::ins().Off(EEventName::LevelUp, {this, &LevelUpCheck::onLevelUp});
    EEvent::ins().Off(EEventName::LoginOrDeleteAccount, {this, &LevelUpCheck::onLevelUp});
}

void LevelUpCheck::onChangeItem(MyItemType kind, int, int, const std::string&) {
    if (kind == MyItemType::Star) refresh(true);
}

void LevelUpCheck::onLevelUp() {
    DB::Gift().LevelupNow = true;
    refresh(true);
    LogEvent::ins().AF_LevelUp();
}

void LevelUpCheck::refresh(bool needAnim) {
    float proValue = 0;
    GameManager::canLevelUp(proValue);
    const int level = DB::User().Level;
    levelTxt->setText(std::to_string(level));
    // The count is capped at the need: 130 stars of 100 read "100/100". The text is optional, and
    // at a level without a row it keeps its last words.
    if (const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(level); row && expTxt) {
        expTxt->setText(fmt::format("{}/{}", std::min(DB::User().getItem(MyItemType::Star), row->exp), row->exp));
    }

    // A tween still running would go on writing its own values over the new ones.
    tweener.kill();
    // A bar never runs backwards: after a level-up it starts again from empty.
    if (proValue < shownProgress()) showProgress(0);
    if (needAnim) {
        // Starts from what the bar shows now, so a change in mid-flight goes on smoothly, such as
        // from 0.4 to 0.7.
        tweener =
            TweenMgr::NumberToF(fillSeconds, shownProgress(), proValue, {this, &LevelUpCheck::showProgress}, this);
    } else {
        showProgress(proValue);
    }
    if (isTopBar) offerLevelUp();
}

void LevelUpCheck::offerLevelUp() {
    if (!GameManager::canLevelUp()) return;
    DataCenter::Ancient& rooms = DB::Ancient();
    const bool isFinishedRoomOnShow =
        rooms.IsAncientFinish(rooms.getOneData(rooms.CurBattleType, rooms.getCurId()), false);
    // The dialog is not queued now; the flag records that a level-up is due.
    if (isFinishedRoomOnShow || AncientPanel::isReplayDue()) {
        *GameManager::hasLevelUpPop = true;
    } else {
        PlayerLevelUp::queue();
    }
}

float LevelUpCheck::shownProgress() const {
    return proImg ? proImg->fillAmount() : proSlider ? proSlider->value() : 0;
}

void LevelUpCheck::showProgress(float share) {
    // Only the image is capped here. A share of 1.3 leaves it at 1, which is below 1.3, so refresh
    // does not restart the bar from empty.
    if (proImg) proImg->setFillAmount(std::min(share, 1.0f));
    if (proSlider) proSlider->setValue(share);
}
