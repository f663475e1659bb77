/*
 * Sells the pass in a dialog: setup fills in the price and the rewards, the buy button starts the
 * store purchase, and the IapBuyCallBack event tells how it ended. A success closes the dialog and
 * then runs buySuccCall. BuySuccess gives the dialog its bought look, either from setup when the
 * pass is already owned or from PassPop after a purchase.
 */
#include "activities/pass/screens/GoldPassPayPop.h"

#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "economy/rewards/RewardUtils.h"
#include "enums/BattlePassType.h"
#include "framework/events/EEvent.h"
#include "offers/StoresMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"

COMPONENT(GoldPassPayPop);

void GoldPassPayPop::setup() {
    closeButton->onClick.add({this, &GoldPassPayPop::close});
    if (const cfbt_stores* store = PassManager::ins().GetStore()) {
        // The row's own price text wins; when it is empty, the dollar amount stands in, so a usd
        // of 4.99 reads $4.99.
        price->setText(store->price.empty() ? fmt::format("${}", store->usd) : store->price);
    }
    if (DB::Pass().isBuy()) BuySuccess();
    // The cell serves setReward as the pattern for the item lines, so it is not shown itself.
    rewardCell->setActive(false);
    setReward();
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GoldPassPayPop::buyFinishCheck});
    buyButton->onClick.add({this, &GoldPassPayPop::onBuyClick});
}

void GoldPassPayPop::setReward() {
    if (const cfbt_reward* reward = PassPeriodMgr::ins().GetBuyRewards()) {
        RewardUtils::showItemLines(rewardCell, rewardPa, *reward, false);
    }
}

void GoldPassPayPop::onBuyClick() {
    PassManager& pass = PassManager::ins();
    // Logged ahead of the checks, so a tap that leads to no purchase is counted too.
    LogEvent::ins().Brund_Pass_Click(BattlePassType::MainPass, pass.curLevel(), logTag);
    // Only a running period can be bought: one that has just ended would book the purchase to the old period.
    if (PassPeriodMgr::ins().RefreshData() != ActivityState::During || DB::Pass().HasEndPop) return close();
    const cfbt_stores* store = pass.GetStore();
    if (!store) return Log::error("pass: the period has no store row");
    if (StoresMgr::TakeEntry(*store)) LogEvent::ins().Brund_Pass_Buy(BattlePassType::MainPass, pass.curLevel());
}

void GoldPassPayPop::buyFinishCheck(bool success, const cfbt_stores* /*row*/) {
    if (!success) return;
    close();
    buySuccCall();
}

void GoldPassPayPop::BuySuccess() {
    buyButton->setActive(false);
    rewardbg->setCanvasPosition(posObj->canvasPosition());
}

void GoldPassPayPop::onDestroy() {
    // Must name the same object and method as the On call in setup, or the event would still reach
    // a destroyed dialog.
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &GoldPassPayPop::buyFinishCheck});
}
