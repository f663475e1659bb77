/*
 * Feeds an energy counter from two EnergeMgr events, one for the next point and one for infinite
 * energy. Both handlers also receive other kinds of energy and drop them.
 */
#include "economy/energy/screens/EnergeShow.h"

#include "economy/energy/EnergeMgr.h"
#include "framework/utils/GUtils.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

COMPONENT(EnergeShow);

namespace {

std::string countdownText(int seconds) {
    return seconds > 0 ? GUtils::GetFormatTime(seconds) : "";
}

}  // namespace

void EnergeShow::start() {
    EnergeMgr& energy = EnergeMgr::ins();
    energy.init();
    showCountdown(selfType, energy.isEnergeFull(selfType) ? 0 : energy.getTotalSeconds(selfType));
    energy.OnEnergeTimeProgress.add({this, &EnergeShow::showCountdown});
    energy.OnEnergeInfiniteTimeProgress.add({this, &EnergeShow::showWindow});
    // Puts the nodes in their state without a window, before the call below can report a running
    // one to the handler just added.
    showWindow(selfInfiniteType, 0);
    energy.addEnergyInfiniteMinute(selfInfiniteType, 0);
}

void EnergeShow::onEnable() {
    EnergeMgr::ins().addEnergyInfiniteMinute(selfInfiniteType, 0);
}

void EnergeShow::showCountdown(MyItemType kind, int seconds) {
    // The countdown text is optional, so a counter may go without it.
    if (kind != selfType || !cdTimeText) return;
    cdTimeText->setText(countdownText(seconds));
    cdTimeText->setActive(seconds > 0);
}

void EnergeShow::showWindow(MyItemType kind, int seconds) {
    if (kind != selfInfiniteType) return;
    normalTimeObj->setActive(seconds < 1);
    infiniteTimeIcon->setActive(seconds > 0);
    infiniteTimeCdTxt->setText(countdownText(seconds));
    infiniteTimeCdTxt->setActive(seconds > 0);
}
