/*
 * Fills a store entry with one gift pack, taken from the first row of the entry's model, and
 * starts its purchase. An entry is refreshed again for other models, so each refresh replaces the
 * click handler, reward cells and countdown that the last one left. The self-choose pack runs the
 * plain refresh first, then adds its product box and a daily limit, which it redraws by itself
 * after a purchase and when the day ends. When an offer's time is up, its data is cleared before
 * the pay tab is shown anew.
 */
#include "economy/store/screens/StoreItemGift.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Store.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/store/screens/Store.h"
#include "economy/store/screens/StoreHelpPops.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimeCycle.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/GUtilsScene.h"
#include "offers/StoresMgr.h"
#include "offers/choose/screens/ProductChooseBox.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StoreItemGift);
COMPONENT(StoreItemGiftChoose);

namespace {

// One state key serves all self-choose rows, so their counts are reset together and not just that
// of the row on show.
void resetChoosePurchasesDaily() {
    if (!GTimeCycle::ins().getEverydayState("StoreItemGiftChooseState")) return;
    for (const auto& [id, row] : DataCfg::cfbt_storess()) {
        if (row.giftType == IapGiftType::SelfChoose) DB::Store().resetBuyCount(id);
    }
}

}  // namespace

void StoreItemGift::refresh() {
    storeCfg = GetStoreCfg();
    // Cleared along with storeCfg, so that no reward row of an earlier model outlives it.
    rewardCfg = storeCfg ? DataCfg::cfbt_rewards().find(storeCfg->rewardId) : nullptr;
    if (!storeCfg) return;

    const Ref<Node> item = getItems().at(0);
    // setInfo shows no amount below 1, so the 0 leaves the gem count out. The reward cells tell
    // what the pack holds.
    setInfo(*item, *storeCfg, 0);
    showArt(*item);
    showRewards();
    // A self-choose entry may have turned the button off when it sold out. Its selfRefresh decides
    // anew after this.
    buyButton()->setInteractable(true);
    buyButton()->onClick.replace({this, &StoreItemGift::buyClick});
    CDTimer();
}

Ref<Button> StoreItemGift::buyButton() const {
    return self().get<Button>("item0/btn");
}

// Reads just the given model, never storeCfg, since the template may not have been refreshed at
// all.
void StoreItemGift::showAhead(PicturesOutOfSight& pictures, const StoreModel& shown) const {
    const cfbt_stores* row = shown.cfgList.empty() ? nullptr : shown.cfgList.front();
    if (!row) return;
    if (const Ref<Node> icon = self().find("item0/icon")) pictures.like(*icon)->setSprite(iconOf(*row));
    pictures.like(*bg->node())->setSprite(backgroundOf(*row));
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(row->rewardId);
    const Ref<Node> icon = rewardCell ? rewardCell->find("icon") : nullptr;
    if (!reward || !icon) return;
    // Each cell is made from the one pattern, so the pattern's icon gives the size for every
    // reward's picture.
    for (const RewardData& shownReward : rewardsOf(*row, *reward)) {
        if (shownReward.type == RewardType::Product) {
            TextureLoader::ins().SetProductIconById(shownReward.id, pictures.like(*icon));
        } else {
            ResourceLoader::GetMyItemIcon(pictures.like(*icon), shownReward.itemType, shownReward.count);
        }
    }
}

// showRewards and showAhead both go through here, so the pictures held ready are the ones that the
// cells will ask for.
std::vector<RewardData> StoreItemGift::rewardsOf(const cfbt_stores& row, const cfbt_reward& reward) {
    // The generator is this entry's own addition: the reward row is shared with every other grant of it.
    const int generator = row.giftType == IapGiftType::CreatorGift ? CreatorGiftManager::ins().data().creatorId : 0;
    return GiftPopParts::rewardsWith(reward, generator);
}

SpritePtr StoreItemGift::iconOf(const cfbt_stores& row) {
    return ResourceLoader::GetStoreIcon(row.icon.empty() ? "gift1" : row.icon);
}

SpritePtr StoreItemGift::backgroundOf(const cfbt_stores& row) {
    return ResourceLoader::GetStoreIcon(row.bg.empty() ? "giftBg0" : row.bg);
}

void StoreItemGift::showArt(const Node& item) {
    item.get<Image>("icon")->setSprite(iconOf(*storeCfg));
    bg->setSprite(backgroundOf(*storeCfg));
    // A row without a colour has to set the plain outline back, as the entry may have shown a
    // coloured row before.
    const Color outline =
        storeCfg->effectHexColor.empty() ? plainOutline : GUtils::HexToColor(storeCfg->effectHexColor);
    nameOutline->setOutlineColor(outline);
    nameOutline->setShadowColor(outline);
}

void StoreItemGift::showRewards() {
    // The list is emptied before the early return below, so it never keeps destroyed cells when
    // the new row has no rewards.
    for (const Ref<Node>& cell : std::exchange(rewardCells, {})) cell->destroyNow();
    if (!rewardCfg) return;
    rewardCells = RewardUtils::setContentShowItems(itemContent, rewardCell, rewardsOf(*storeCfg, *rewardCfg), true);
}

void StoreItemGift::CDTimer() {
    // Killed even if no countdown follows. The former one would go on writing to the text and end
    // in onTimeUp for the model shown now.
    tw.kill();
    timeObj->setActive(model.timestamp > 0);
    if (model.timestamp > 0)
        tw = GUtils::CDTimerByTimeStamp(timeTxt, model.timestamp, {this, &StoreItemGift::onTimeUp});
}

void StoreItemGift::onTimeUp() {
    GiftManager::ins().clearData(model.giftGearType, model.giftId);
    // Before the list is rebuilt, which would offer the gift again and give this entry another row.
    if (storeCfg->giftType == IapGiftType::CreatorGift) CreatorGiftManager::ins().timeEnd();
    // After this call model and storeCfg may belong to another offer, so nothing below reads them.
    Store::showPay();
    EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
}

void StoreItemGift::buyClick() {
    const std::string id = std::to_string(storeCfg->id);
    LogEvent::ins().Gift_Click(id, "Shop");
    LogEvent::ins().Gift_Buy(id);
    // TakeEntry gets the store row alone, which does not name the generator. The reward and one of
    // that generator are therefore stored under the row's id before the purchase begins.
    if (storeCfg->giftType == IapGiftType::CreatorGift && rewardCfg) {
        LogEvent::ins().Output_Gift_Click(storeCfg->id);
        DB::Store().SetRewardData(storeCfg->id, *rewardCfg, {{CreatorGiftManager::ins().data().creatorId, 1}});
    }
    StoresMgr::TakeEntry(*storeCfg);
}

// The handlers are added once here, since refresh runs for each model shown and would pile them
// up.
void StoreItemGiftChoose::onCreate() {
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &StoreItemGiftChoose::buyFinish});
    infoBtn->onClick.add([] { GUIManager::addPop<StoreGiftChooseTip>(); });
}

void StoreItemGiftChoose::refresh() {
    // Must come first: it sets both rows that the box and selfRefresh read.
    StoreItemGift::refresh();
    if (!rewardCfg) return;
    box->init(*storeCfg, *rewardCfg, false, {});
    selfRefresh();
}

void StoreItemGiftChoose::selfRefresh() {
    // Comes before the count is read, so that a new day's reset is already in it.
    resetChoosePurchasesDaily();
    // A negative dayBuyLimit means no limit. With a limit of 3 and 2 bought, left is 1 and the
    // button stays on; after the third, left is 0 and the pack is sold out.
    const bool hasLimit = storeCfg->dayBuyLimit >= 0;
    const int left = storeCfg->dayBuyLimit - DB::Store().getBuyCount(storeCfg->id);
    const bool isSoldOut = hasLimit && left < 1;

    twChoose.kill();
    nextTimeTxt->setActive(hasLimit);
    nextTimeObj->setActive(isSoldOut);
    if (isSoldOut) {
        // Calls this method again when the day ends, so an entry left open needs no new refresh to
        // leave the sold-out state.
        twChoose = GUtils::CDTimer(nextTimeTxt, GTimeCycle::ins().getSecondsToNextDay(),
                                   {this, &StoreItemGiftChoose::selfRefresh});
    } else {
        // For a row without a limit the number means nothing, but the text is hidden then.
        nextTimeTxt->setText(GWord::RemainingTimes() + std::to_string(left));
    }
    buyButton()->setInteractable(!isSoldOut);
    box->selfRefresh();
}

void StoreItemGiftChoose::buyFinish(bool succ, const cfbt_stores* cfg) {
    // An entry that the list has put aside may still hold the row that another shows.
    if (!succ || cfg != storeCfg || !isRunning()) return;
    // Counted before the redraw: with a limit of 1, this purchase shows the pack as sold out at
    // once.
    DB::Store().addBuyCount(storeCfg->id);
    box->clearIds();
    selfRefresh();
}
