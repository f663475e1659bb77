/*
 * Runs the bar that describes the chosen item and offers the action that fits it. `show` sets
 * `product`, and `refresh` rebuilds the words, the countdown, the button and the materials from
 * it. Payments go through `changeItem` with a callback, which changes the item and refreshes the
 * bar. After a sale `productBackup` takes over and the bar offers only the undo, until another
 * item is shown or the bar is disabled.
 */
#include "board/views/ViewProductOperate.h"

#include "assets/textures/TextureLoader.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/ProductGoldBlack.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductMergeManager.h"
#include "board/rules/ProductPropertyUtils.h"
#include "board/rules/ProductSearchManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/screens/goldblack/GoldBlackCollectTipsPop.h"
#include "board/screens/hud/BattleEffect.h"
#include "board/screens/hud/WordFly.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/store/StoreRepoManager.h"
#include "enums/ADPlacement.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Format.h"
#include "platform/core/Lists.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ViewProductOperate);

namespace {

// A free speed-up is not advertised for a wait that is nearly over.
constexpr int leastFreeSeconds = 30;

Ref<Text> textIn(const Ref<Button>& button, std::string_view name) {
    return button->node()->findBelow(name)->get<Text>();
}

std::string timeOff(int seconds) {
    return "-" + GUtils::GetSpeedTime(seconds);
}

void reportSpeedUp(const Product& item, const std::string& paidWith) {
    LogEvent::ins().SleepProduction(item.cfg()->level, item.id(), DB::Order().GetDay(item.battle->battleType()),
                                    paidWith);
}

}  // namespace

void ViewProductOperate::onCreate() {
    infoBtn->onClick.add({this, &ViewProductOperate::infoClick});
    for (const ButtonInfo& info : buttons) {
        // The type is copied into the handler, so one method can serve all the buttons.
        info.button->onClick.add({this, [this, type = info.type] { actionClick(type); }});
        if (info.extraAd) info.extraAd->onClick.add({this, &ViewProductOperate::extraAdClick});
    }
    showContent(false);
}

void ViewProductOperate::onEnable() {
    if (product) setDesc();
}

void ViewProductOperate::onDisable() {
    // The chance to undo a sale ends when the bar is disabled.
    clearBackProduct();
}

void ViewProductOperate::show(const Ref<Product>& item) {
    if (!item) return;
    // Showing an item gives up the undo of the last sale. `clearBackProduct` would not do here, as
    // it also hides the content.
    productBackup.reset();
    // The former item must stop reporting its countdown, or it would write its time over the words
    // of the new one.
    if (product) product->clearOnCdAction();
    product = item;
    showContent(true);
    refresh();
}

void ViewProductOperate::productRefresh(Product& item) {
    if (battle->mapManager()->isChooseProduct(item)) show(&item);
}

void ViewProductOperate::showContent(bool isShow) {
    content->setActive(isShow);
    desc->setActive(!isShow);
    // `product` is emptied before the item is unhooked, so a hidden bar keeps no item.
    if (!isShow && product) std::exchange(product, {})->clearOnCdAction();
}

void ViewProductOperate::clearBackProduct() {
    if (std::exchange(productBackup, {})) showContent(false);
}

Ref<MapTile> ViewProductOperate::backupTile() const {
    return productBackup ? productBackup->tile : nullptr;
}

Ref<Node> ViewProductOperate::GetButtonTransform(ButtonType type) const {
    // The info button is not one of `buttons`, so it is answered apart.
    if (type == ButtonType::_info) return infoBtn->node();
    const auto info = std::ranges::find(buttons, type, &ButtonInfo::type);
    return info == buttons.end() ? nullptr : info->button->node();
}

// What the bar shows.

void ViewProductOperate::refresh() {
    if (productBackup) return showRecall();
    if (!product) return;
    setDesc();
    // Comes after `setDesc`, whose plain words the countdown overwrites, and before `fillButton`,
    // which reads `adSpeedTime`.
    watchWait();
    // The cobweb goes first: whatever a covered item would offer when open, it can only be
    // uncovered now.
    const ButtonType type =
        product->state() == ProductState::Cobweb ? ButtonType::unCover : product->getShowButtonType();
    if (const ButtonInfo* info = showButton(type)) fillButton(*info);
    setMats(type);
}

void ViewProductOperate::setDesc() {
    // A box does not tell what it holds: it shows a general name, and the info button, which would
    // open the item's page, is hidden.
    const bool isBoxed = product->state() == ProductState::Box;
    infoBtn->setActive(!isBoxed && product->getBlockType() == 0);
    nameTxt->setKey(isBoxed ? "Carton" : product->cfg()->name);
    // A bubble's line tells how long it lasts instead.
    if (!isBoxed) {
        if (!product->isBubble()) levelDescTxt->setKey(product->cfg()->desc);
        return;
    }

    // From 1 up the line names the level that opens the box; at 0 or below it only asks what is
    // inside.
    const int level = product->data()->unlockLv;
    levelDescTxt->setText(level >= 1 ? accented(formatText(GWord::Unlocked_at_level(), level))
                                     : GWord::What_is_in_it() + "?");
}

std::string ViewProductOperate::accented(const std::string& words) const {
    return fmt::format("<color={}>{}</color>", accent, words);
}

void ViewProductOperate::watchWait() {
    // The old hook and the old ad time go first, so an item with nothing to wait for is left with
    // neither.
    product->clearOnCdAction();
    adSpeedTime.reset();
    const float remain = product->getRemainTime();
    if (remain <= 0) return;

    product->setOnCdActoin({this, &ViewProductOperate::onCdAction});
    // Called once by hand, so the time is there at once and not only from the next tick.
    onCdAction(remain);
    // Set only when an ad takes off less than the whole wait. If an ad gives 600 seconds, a wait
    // of 900 stores 600, while a wait of 600 leaves it empty, and `speedUpByAd` then ends the wait
    // entirely.
    if (const int byAd = BattleUtils::getAdSpeedTime(remain); static_cast<float>(byAd) < remain) adSpeedTime = byAd;
}

void ViewProductOperate::onCdAction(float second) {
    // The end of the wait can change which button fits, so the whole bar is rebuilt, not just the
    // time.
    if (second <= 0) return refresh();
    // The cast drops the fraction: 59.9 seconds are shown as 59.
    const std::string countdown = accented(GUtils::GetFormatTime(static_cast<int64_t>(second), true));
    if (product->isBubble()) {
        levelDescTxt->setText(GWord::Get_it_now() + "! " + countdown);
    } else {
        nameTxt->setText(GWord::get(product->cfg()->name) + " " + countdown);
    }
}

// Null when there is no button of that type.
const ViewProductOperate::ButtonInfo* ViewProductOperate::showButton(ButtonType type) {
    const ButtonInfo* shown = nullptr;
    // Does not stop at the match, because the buttons of all other types have to be hidden.
    for (const ButtonInfo& info : buttons) {
        info.button->setActive(info.type == type);
        if (info.extraAd) info.extraAd->setActive(info.type == type);
        if (info.type == type) shown = &info;
    }
    return shown;
}

void ViewProductOperate::fillButton(const ButtonInfo& info) {
    const cfbt_product& cfg = *product->cfg();
    switch (info.type) {
        case ButtonType::sell: {
            const int price = ProductPropertyUtils::ins().getGoldPrice(cfg);
            sellPriceTxt->setText(fmt::format("+{}", price));
            // An item worth nothing cannot be sold, so the button that `showButton` has just shown
            // is hidden again.
            return info.button->setActive(price != 0);
        }
        // This button offers an ad as well as gems: the ad part is filled first, then the gem
        // price as for `TimeSpeed`. Its entry must have an `extraAd`, which is used unchecked.
        case ButtonType::speedAndAd: fillAdSpeedUp(info.extraAd); [[fallthrough]];
        case ButtonType::TimeSpeed:
            // Kept for `actionClick`, so a tap charges the price on the button even if the cost
            // has changed since.
            speedPrice = product->getSpeedupCost();
            return textIn(info.button, "speedPrice")->setText(std::to_string(speedPrice));
        case ButtonType::unlockBubble: return unlockBubblePriceTxt->setText(std::to_string(cfg.uncoverCost));
        case ButtonType::unCover: return unCoverPriceTxt->setText(std::to_string(cfg.uncoverCost));
        case ButtonType::unlockBox: {
            const int limit = cf_const::values().unlockBoxMax;
            // With a limit of 1 and one other box being unlocked, 1 is not below 1: the button
            // goes and the line states the limit.
            if (battle->productSearchManager()->getUnlockingBoxCount(product->entityId()) < limit) return;
            info.button->setActive(false);
            return levelDescTxt->setText(formatText(GWord::Only_one_chest(), limit));
        }
        case ButtonType::goldBlackTake:
            return textIn(info.button, "sellprice")
                ->setText(fmt::format("+{}", product->productGoldBlackCfg()->goldBlackScore));
        default: return;
    }
}

void ViewProductOperate::fillAdSpeedUp(const Ref<Button>& extraAd) {
    // A missing ad time counts as 0 and so is never advertised as free. Exactly 30 seconds is not
    // enough either; 31 is.
    const bool isFree = DB::Products().HasFreeSpeedup && adSpeedTime.value_or(0) > leastFreeSeconds;
    const Ref<Text> time = textIn(extraAd, "time");
    // Without a part to take off the text is hidden, so the 0 that may be written next is not
    // seen.
    time->setActive(adSpeedTime.has_value());
    time->setText(isFree ? GWord::Free() : timeOff(adSpeedTime.value_or(0)));
    extraAd->node()->findBelow("icon")->setActive(!isFree);
    if (isFree) TeacherManager::ins().checkSpecial(TeacherType::FreeSpeedup, extraAd->node());
}

void ViewProductOperate::setMats(ButtonType type) {
    // During a wait that can be shortened no materials are listed: the empty `Materials` hides the
    // row.
    const bool isWaiting = type == ButtonType::speedAndAd || type == ButtonType::TimeSpeed;
    const auto [needs, held] = isWaiting ? Product::Materials() : product->getMats();
    matContent->setActive(!needs.empty());

    // The images are fixed and reused for each item. With two needs and four images the first two
    // are filled and the others hidden; needs beyond the last image are not shown.
    for (size_t i = 0; i < matImages.size(); ++i) {
        const Ref<Image>& image = matImages[i];
        image->setActive(i < needs.size());
        if (i >= needs.size()) continue;
        const int id = needs[i];
        TextureLoader::ins().SetProductIconById(id, image);
        image->setGray(lists::contains(held, id) ? Gray::None : Gray::Faded);
        // Replaced and not added, as the image served earlier items too: with `add` one tap would
        // open a dialog for each of them.
        image->node()->get<Button>()->onClick.replace([id] { GUIManager::addPop<ProductMergeInfo>()->show(id, true); });
    }
}

// What its buttons do.

// While a sale may still be undone, the bar goes on showing the sold item.
void ViewProductOperate::infoClick() {
    if (!productBackup && !product) return;
    // After a sale the id comes from the saved data, because the item itself is destroyed.
    GUIManager::addPop<ProductMergeInfo>()->show(productBackup ? productBackup->data->id : product->id(), false);
    TeacherManager::ins().finishSpecial(TeacherType::Product_Operate);
}

void ViewProductOperate::actionClick(ButtonType type) {
    switch (type) {
        case ButtonType::sell: sell(); break;
        case ButtonType::recall: recall(); break;
        case ButtonType::TimeSpeed:
        case ButtonType::speedAndAd: payGems(speedPrice, "SleepProduction", &ViewProductOperate::speedUpPaid); break;
        case ButtonType::unCover:
            payGems(product->cfg()->uncoverCost, "unlockCoverItem", &ViewProductOperate::unCover);
            break;
        case ButtonType::unlockBubble:
            payGems(product->cfg()->uncoverCost, "UnlockPop", &ViewProductOperate::unlockBubble);
            break;
        case ButtonType::unlockBox:
            product->boxUnlock();
            // Unlocking a box costs no gems, so there is no callback of `payGems` to redraw the
            // bar.
            refresh();
            break;
        case ButtonType::ad: product->AdBubbleToOpen(); break;
        case ButtonType::goldBlackTake:
            TeacherManager::ins().finishSpecial(TeacherType::Special_GoldBlackViewGuideCollect);
            GoldBlackCollectTipsPop::offer(product.as<ProductGoldBlack>(), false, "Description");
            break;
        default: break;
    }
    afterAction();
}

// Most actions pay or are paid, and the balance is on the disk by the end of the frame.
void ViewProductOperate::afterAction() {
    battle->battleDataSaveRobot()->save();
    TeacherManager::ins().finishSpecial(TeacherType::Product_Operate);
}

void ViewProductOperate::payGems(int price, const std::string& tag, void (ViewProductOperate::*onPaid)(Product&)) {
    // The item is captured, as the bar may show another one by the time the payment is through.
    // The action goes to the item that was paid for, and `refresh` redraws whatever is shown then.
    const auto paid = [this, item = product, onPaid] {
        (this->*onPaid)(*item);
        refresh();
    };
    DB::User().changeItem(MyItemType::Gems, -price, tag, {this, paid});
}

void ViewProductOperate::speedUpPaid(Product& item) {
    item.creatorSpeedupTimeMax("Gem");
    reportSpeedUp(item, "Gem");
}

void ViewProductOperate::unCover(Product& item) {
    item.changeState(ProductState::Open);
    battle->productMergeManager()->unlockNeighborTile(*item.tile());
}

void ViewProductOperate::unlockBubble(Product& item) {
    item.bubbleToOpen();
    LogEvent::ins().Bubble_Get(false, battle->productSearchManager()->getBubbleCount(), item.id());
}

void ViewProductOperate::sell() {
    AudioManager::PlaySound(SoundType::SFX_Item_Sell);
    // Passed on to `onSold` and kept in the backup, so an undo takes back exactly what the sale
    // paid.
    const int price = ProductPropertyUtils::ins().getGoldPrice(*product->cfg());
    DB::User().changeItem(MyItemType::Gold, price, "SellItem",
                          {this, [this, item = product, price] { onSold(*item, price); }});
}

void ViewProductOperate::onSold(Product& item, int price) {
    // Taken before the item is destroyed: the tile, the data and the price are all that the undo
    // works from.
    const ProductRecycle sold{item.tile(), item.data(), price};
    // A sold item must not go on writing its countdown into the bar.
    item.clearOnCdAction();
    BattleEffect::playDisappearErr(item.position());
    if (battle->config().HasStore) StoreRepoManager::ins().AddRecordData(*item.cfg());
    WordFly::showGetItem(MyItemType::Gold, price, item.position());
    EEvent::ins().Emit(EEventName::OnSellProduct, item.id());
    item.destroy();
    LogEvent::ins().Product_Sell(item.id(), price);

    // Must be set before `refresh`, which then turns to `showRecall` and leaves the destroyed item
    // in `product` alone.
    productBackup = sold;
    refresh();
}

// The bar keeps the sold item's words and materials, and offers only to take it back.
void ViewProductOperate::showRecall() {
    showContent(true);
    showButton(ButtonType::recall);
    levelDescTxt->setKey("Undo_Product");
}

void ViewProductOperate::recall() {
    if (!productBackup) return;
    // Copied, because `restoreSold` empties `productBackup` and still needs the sale's data.
    const ProductRecycle sold = *productBackup;
    DB::User().changeItem(MyItemType::Gold, -sold.price, "RecallItem", {this, [this, sold] { restoreSold(sold); }});
}

void ViewProductOperate::restoreSold(const ProductRecycle& sold) {
    const Ref<Product> item = battle->productManager()->createRecover(sold.data, sold.tile, false);
    // The price was already taken, so it is returned if the item cannot be put back: -5 is
    // followed by +5. `productBackup` stays set, and the undo can be tried again.
    if (!item) return DB::User().changeItem(MyItemType::Gold, sold.price, "RecallItem");

    // Also drops `product`, which still refers to the destroyed item, before the restored one is
    // chosen.
    clearBackProduct();
    // Only an item that came back onto a tile can be chosen.
    if (item->tile()) item->choose();
    StoreRepoManager::ins().RemoveRecordData(item->id());
    LogEvent::ins().Item_Use("Back", item->cfg()->level, 1);
    LogEvent::ins().Product_Revocation(item->id());
}

// The button's allowance is used as it is tapped, whether or not the ad is then watched to its end.
void ViewProductOperate::extraAdClick() {
    --product->data()->adCount;
    adBtnClick();
    // Saves the lowered count now, without waiting for the ad to end.
    afterAction();
}

void ViewProductOperate::adBtnClick() {
    // Here the ad opens the bubble, so no time is taken off and the free speed-up is not spent.
    if (product->state() == ProductState::BubbleAd) return product->AdBubbleToOpen();
    if (DB::Products().HasFreeSpeedup) {
        // Cleared before `speedUpByAd`, whose `refresh` would otherwise offer the free speed-up
        // again.
        DB::Products().HasFreeSpeedup = false;
        TeacherManager::ins().finishSpecial(TeacherType::FreeSpeedup);
        // No number of seconds means no limit: the free speed-up ends the whole wait, however long
        // it is.
        speedUpByAd(*product, std::nullopt, "Free");
    } else {
        // By the end of the ad the bar may show another item.
        const auto watched = [this, item = product, seconds = adSpeedTime] {
            speedUpByAd(*item, seconds, "AD");
            reportSpeedUp(*item, "Ad");
        };
        // An ad that is not watched has still used up one of the item's, which may have been its last.
        Ads::rewardShow(ADPlacementReward::Ad10Minute, {product, watched}, {this, &ViewProductOperate::refresh});
    }
}

void ViewProductOperate::speedUpByAd(Product& item, std::optional<int> seconds, const std::string& tag) {
    // With seconds only that part of the wait is taken off, 600 of 900 leaving 300; without them
    // the wait ends.
    if (seconds) {
        item.creatorSpeedupTime(*seconds, tag);
        if (*seconds > 0) WordFly::showSpeedTime(item.position(), timeOff(*seconds));
    } else {
        item.creatorSpeedupTimeMax(tag);
    }
    refresh();
}
