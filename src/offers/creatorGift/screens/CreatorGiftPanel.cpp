/*
 * Shows the open generator gift as a dialog and as a button with a countdown. Both read the gift
 * from CreatorGiftManager and keep no state of their own about whether it is open. The dialog
 * records the generator for the store entry and starts the take, then closes on success or when
 * time runs out. The button follows the manager's signals and tells it when the countdown ends.
 */
#include "offers/creatorGift/screens/CreatorGiftPanel.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Store.h"
#include "economy/store/StoreUtils.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeServer.h"
#include "offers/StoresMgr.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CreatorGiftPanel);
COMPONENT(CreatorGIftButton);

// Covers a dialog that still waits in the queue as well as one on screen, so a caller can avoid a
// second one.
bool CreatorGiftPanel::isQueuedOrShown() {
    return GUIManager::findAutoPop<CreatorGiftPanel>() || GUIManager::findPop<CreatorGiftPanel>();
}

bool CreatorGiftPanel::canPop() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    return CreatorGiftManager::ins().data().isOpen && board && board->isMain();
}

void CreatorGiftPanel::setup() {
    CreatorGiftManager& manager = CreatorGiftManager::ins();
    // Comes before the row check, so a gift whose rows are missing is not raised again and again.
    manager.setAutoPop();
    closeBtn->onClick.add({this, &CreatorGiftPanel::close});
    buyBtn->onClick.add({this, &CreatorGiftPanel::buyClick});
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &CreatorGiftPanel::buyFinish});

    const CreatorGiftData& gift = manager.data();
    CreatorGiftUtils::getConfigById(gift.id, cfg);
    cfgStore = DataCfg::cfbt_storess().find(gift.storeId);
    cfgReward = cfg ? DataCfg::cfbt_rewards().find(cfg->rewardId) : nullptr;
    // The close button is already connected at this point, so the dialog can still be dismissed;
    // only buying is taken away.
    if (!cfg || !cfgStore || !cfgReward) {
        Log::error("the generator gift {} lacks its rows", gift.id);
        buyBtn->setActive(false);
        return;
    }
    // The generator is this dialog's own addition: the reward row stays as the table has it.
    rewardDatas = GiftPopParts::rewardsWith(*cfgReward, gift.creatorId);
    LanguageExtend::SetLang(titleTxt, cfgStore->name);
    LanguageExtend::SetLang(descTxt, cfg->desc);
    GiftPopParts::showRewardCells(itemContent, rewardDatas, cells);
    priceTxt->setText(StoreUtils::priceText(*cfgStore));
    tw = GiftPopParts::countdownTo(timeTxt, gift.timestamp, {this, &CreatorGiftPanel::close});
}

void CreatorGiftPanel::buyClick() {
    if (!cfgStore || !cfgReward) return;
    const CreatorGiftData& gift = CreatorGiftManager::ins().data();
    LogEvent::ins().Output_Gift_Click(cfgStore->id);
    // The reward must be recorded before the take starts, because the generator is not part of the
    // table row and the take is given only the store row.
    DB::Store().SetRewardData(cfgStore->id, *cfgReward, {{gift.creatorId, 1}});
    StoresMgr::TakeEntry(*cfgStore);
}

void CreatorGiftPanel::buyFinish(bool succ, const cfbt_stores*) {
    if (succ) close();
}

void CreatorGiftPanel::onDestroy() {
    // The countdown calls back into this dialog, so it must stop before the dialog is gone.
    tw.kill();
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &CreatorGiftPanel::buyFinish});
}

// ---- CreatorGIftButton

void CreatorGIftButton::start() {
    if (const Ref<Button> button = self().get<Button>()) button->onClick.add({this, &CreatorGIftButton::click});
    CreatorGiftManager::ins().OnBuySuccAction.add({this, &CreatorGIftButton::refresh});
    // These stay connected while the button is hidden, which is how a newly opened gift brings it
    // back.
    CreatorGiftManager::ins().onOfferChange.add({this, &CreatorGIftButton::refresh});
    refresh();
}

void CreatorGIftButton::refresh() {
    tw.kill();
    const CreatorGiftData& gift = CreatorGiftManager::ins().data();
    // It stands on every board's template, and belongs to the main board's.
    const Ref<GBattle> board = self().getInParents<GBattle>();
    // A button outside a board passes the board test. The time is checked as well, since an
    // expired gift stays marked open until the manager ends it.
    const bool isOpen = gift.isOpen && GTimeServer::GetLocalTimeStamp() < gift.timestamp && (!board || board->isMain());
    self().setActive(isOpen);
    // The countdown belongs to the gift that is open now.
    if (isOpen) tw = GiftPopParts::countdownTo(timeTxt, gift.timestamp, {this, &CreatorGIftButton::onTimeEnd});
}

void CreatorGIftButton::onTimeEnd() {
    GUIManager::findRemovePop<CreatorGiftPanel>();
    CreatorGiftManager::ins().timeEnd();
    // timeEnd() signals a change only if it really closed the gift. When it returns early, this
    // call still brings the button up to date.
    refresh();
}

void CreatorGIftButton::click() {
    GUIManager::addPop<CreatorGiftPanel>();
}

void CreatorGIftButton::onDestroy() {
    tw.kill();
    CreatorGiftManager::ins().OnBuySuccAction.remove({this, &CreatorGIftButton::refresh});
    CreatorGiftManager::ins().onOfferChange.remove({this, &CreatorGIftButton::refresh});
}
