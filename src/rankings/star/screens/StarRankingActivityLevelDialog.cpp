#include "rankings/star/screens/StarRankingActivityLevelDialog.h"

#include "framework/time/GTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityItem.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StarRankingActivityLevelDialog);

namespace {

constexpr float changeDelay = 0.6f;

}  // namespace

Ref<StarRankingActivityLevelDialog> StarRankingActivityLevelDialog::Create() {
    return GUIManager::addAutoPop<StarRankingActivityLevelDialog>();
}

// A queued dialog is filled while hidden; what it shows is set up when it shows.
void StarRankingActivityLevelDialog::Show(int last, int current) {
    lastLevel = last;
    curLevel = current;
}

void StarRankingActivityLevelDialog::setup() {
    button->onClick.add({this, &StarRankingActivityLevelDialog::close});
    danGradingItem->SetLevel(lastLevel);
    const bool isUp = lastLevel < curLevel;
    ttTitleUp->setActive(isUp);
    ttDescUp->setActive(isUp);
    ttTitleDown->setActive(!isUp);
    ttDescDown->setActive(!isUp);
    GTimer::ins().addDelay({this, &StarRankingActivityLevelDialog::playChange}, changeDelay,
                           "StarRankingActivityDanGradingDialog show anim");
}

void StarRankingActivityLevelDialog::playChange() {
    danGradingItem->PlayChangeAni(lastLevel, curLevel);
}

// A race may start on the day that the last one ended: its prepare dialog comes next.
void StarRankingActivityLevelDialog::close() {
    if (isClosing) return;
    StarRankingActivityMgr::ins().tryPop(true);
    BasePop::close();
}

void StarRankingActivityLevelDialog::onDestroy() {
    GTimer::ins().removeDelay({this, &StarRankingActivityLevelDialog::playChange});
}
