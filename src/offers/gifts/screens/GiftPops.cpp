/*
 * Runs four gift dialogs on the shared base: one entry, a choose box, several choose boxes, and
 * three entries with a button each. In each, show picks the rows from the gift row before setup
 * wires the buttons and events. A take starts from a button or a choose box, and its result comes
 * back through IapBuyCallBack or the box's callback, which decides whether the dialog closes.
 * Handlers added to EEvent in setup are removed in onDestroy.
 */
#include "offers/gifts/screens/GiftPops.h"

#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Store.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/MyButton.h"
#include "offers/choose/screens/ProductChooseBox.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GiftPop);
COMPONENT(GiftPopChoose);
COMPONENT(GiftPopOneOutOfThree);
COMPONENT(GiftPopThreeAndOne);

// ---- GiftPop

void GiftPop::setup() {
    GiftPopBase::setup();
    // The handlers name virtual methods of this class, so a derived dialog's buyClick is the one
    // that runs.
    closeBtn->onClick.add({this, &GiftPop::close});
    buyBtn->onClick.add({this, &GiftPop::buyClick});
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GiftPop::buyFinishCheck});
    refresh();
}

void GiftPop::refresh() {
    // With a row missing the dialog still opens, but with nothing to buy; the close button keeps
    // working. The steps below rely on both pointers being set.
    if (!cfgStore || !cfgReward) {
        buyBtn->setActive(false);
        objTimer->setActive(false);
        return;
    }
    LanguageExtend::SetLang(titleTxt, cfgStore->name);
    setItems();
    setPrice();
    SetDiscount();
    CDTimer();
}

void GiftPop::setItems() {
    GiftPopParts::showRewardCells(itemContent, GiftPopParts::rewardsWith(*cfgReward, productIdEx), cells);
}

void GiftPop::setPrice() {
    if (textOldPrice) textOldPrice->node()->parent()->setActive(false);
    textPrice->setText(priceText(*cfgStore));
}

void GiftPop::SetDiscount() {
    GiftPopParts::showDiscount(textDiscount, *cfgStore);
}

void GiftPop::CDTimer() {
    // Stops the earlier countdown, so that a second refresh does not leave two of them writing the
    // text and ending the offer.
    tw.kill();
    // A triggered gift has no data, and a stamp of 0 means no end; both hide the timer.
    const bool hasEnd = data && data->timeStamp > 0;
    objTimer->setActive(hasEnd);
    if (hasEnd) tw = GiftPopParts::countdownTo(textTimer, data->timeStamp, {this, &GiftPop::onTimeEnd});
}

void GiftPop::onTimeEnd() {
    // The offer is cleared before the refresh event, so that listeners no longer find it. data is
    // set here, since only an offer with an end starts the countdown.
    GiftManager::ins().clearData(data->giftGearType, data->id);
    EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
    close();
}

void GiftPop::buyClick() {
    if (!cfgStore || !cfgReward || isBuy) return;
    const std::string id = std::to_string(cfg->storeId);
    // Stores the extra product under the entry's id before the take starts, one piece as in the
    // list that setItems shows. The shared reward row itself is not changed.
    if (productIdEx != 0) DB::Store().SetRewardData(cfgStore->id, *cfgReward, {{productIdEx, 1}});
    LogEvent::ins().Gift_Buy(id);
    LogEvent::ins().Gift_Click(id, clickPos());
    takeEntry(*cfgStore);
}

void GiftPop::buyFinishCheck(bool succ, const cfbt_stores*) {
    // The row is not compared: any take that succeeds while this dialog is open closes it. isBuy
    // must be set before closing, as onDestroy reads it to tell a purchase from a dismissal.
    if (!succ || isClosing) return;
    isBuy = true;
    close();
}

void GiftPop::onDestroy() {
    // Read before the base's onDestroy, which clears the flag.
    const bool wasShown = isShownNow();
    GiftPopBase::onDestroy();
    tw.kill();
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &GiftPop::buyFinishCheck});
    if (!isBuy) {
        popNoBuyAction();
        // Only an offer that popped by itself and was really shown is reported as closed.
        if (data && isAutoPop && wasShown) GiftManager::ins().autoPopClose(data);
    }
    // The manager may already point to another dialog, which must stay registered.
    if (GiftManager::ins().pop == this) GiftManager::ins().clearPop();
}

// ---- GiftPopChoose

void GiftPopChoose::setItems() {
    // The box takes the entry itself, so this callback only logs the click. Both rows are set
    // here, as refresh returns early without them.
    box->init(*cfgStore, *cfgReward, true,
              {this, [this] { LogEvent::ins().Gift_Click(std::to_string(cfg->storeId), clickPos()); }});
    // The gift id goes in after init and before selfRefresh, so that the refresh can see it.
    box->giftId = cfg->id;
    box->selfRefresh();
}

// ---- GiftPopOneOutOfThree

void GiftPopOneOutOfThree::setup() {
    GiftPopBase::setup();
    _closeButton->onClick.add({this, &GiftPopOneOutOfThree::close});
}

void GiftPopOneOutOfThree::show(const cf_gift& giftCfg, std::shared_ptr<GiftData> giftData, int extraProduct) {
    // The base's show is not called, so cfgStore and cfgReward stay null here; each box gets its
    // own rows instead.
    keep(giftCfg, std::move(giftData), extraProduct);
    const std::vector<int> ids = GUtils::SplitStringToIntList(cfg->storeIdMore, '|');
    for (size_t i = 0; i < _productChooseBoxs.size(); ++i) {
        const Ref<ProductChooseBox>& box = _productChooseBoxs[i];
        // Ids go to boxes by position. With three boxes, "12|15" fills the first two and hides the
        // third; ids beyond the last box are ignored.
        const cfbt_stores* store = i < ids.size() ? DataCfg::cfbt_storess().find(ids[i]) : nullptr;
        const cfbt_reward* reward = store ? DataCfg::cfbt_rewards().find(store->rewardId) : nullptr;
        box->setActive(reward != nullptr);
        if (!reward) continue;
        box->init(*store, *reward, true, {this, &GiftPopOneOutOfThree::afterTake});
        box->giftId = cfg->id;
        box->selfRefresh();
    }
    LogEvent::ins().Gift_Show(cfg->storeIdMore);
}

void GiftPopOneOutOfThree::afterTake() {
    // Set before closing, so that onDestroy does not report a dismissal.
    _isBuy = true;
    close();
}

void GiftPopOneOutOfThree::SetName(const std::string& languageName) {
    if (!_textName) return;
    LanguageExtend::SetLang(_textName, languageName);
    _isSetName = true;
}

void GiftPopOneOutOfThree::onDestroy() {
    if (!_isBuy) popNoBuyAction();
    GiftPopBase::onDestroy();
}

// ---- GiftPopThreeAndOne

void GiftPopThreeAndOne::show(const cf_gift& giftCfg, std::shared_ptr<GiftData> giftData, int extraProduct) {
    keep(giftCfg, std::move(giftData), extraProduct);
    // Showing again must replace the entries, not append to them.
    cfgStores.clear();
    for (const int id : GUtils::SplitStringToIntList(cfg->storeIdMore, '|')) {
        const cfbt_stores* store = DataCfg::cfbt_storess().find(id);
        if (!store) {
            Log::error("no this cfbt_storess id: {}", id);
        } else if (!DataCfg::cfbt_rewards().find(store->rewardId)) {
            Log::error("no this cfbt_rewards id: {}", store->rewardId);
            store = nullptr;
        }
        // A null is kept for a bad id so that positions still match the items: if the second of
        // three is missing, the second item hides and the third keeps its own entry.
        cfgStores.push_back(store);
    }
    LogEvent::ins().Gift_Show(cfg->storeIdMore);
}

void GiftPopThreeAndOne::setup() {
    GiftPopBase::setup();
    closeBtn->onClick.add({this, &GiftPopThreeAndOne::close});
    refresh();
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GiftPopThreeAndOne::buyFinishCheck});
    EEvent::ins().On(EEventName::RewardPopDestory, {this, &GiftPopThreeAndOne::onClose});
}

void GiftPopThreeAndOne::refresh() {
    constexpr size_t shown = 3;
    // A short row or layout is only logged; the loop below still shows what it has.
    if (itemTransforms.size() < shown || cfgStores.size() < shown) {
        Log::error("gift {} needs three entries and three items", cfg ? cfg->id : 0);
    }
    for (size_t i = 0; i < itemTransforms.size(); ++i) {
        const Ref<Node>& item = itemTransforms[i];
        // Items past the third, or without an entry, are hidden.
        const cfbt_stores* store = i < shown && i < cfgStores.size() ? cfgStores[i] : nullptr;
        item->setActive(store != nullptr);
        if (!store) continue;
        const Ref<MyButton> itemButton = item->getInChildren<MyButton>(true);
        item->findBelow("_GoldText")->get<Text>()->setText(store->price);
        LanguageExtend::SetLang(item->get<Text>("GiftName"), store->name);
        const Ref<Node> showItem = item->at("ShowItem");
        DataCfg::cfbt_rewards()
            .at(store->rewardId)
            .setIconAndNum(showItem->get<Image>("Image"), showItem->get<Text>("ShowNum"), true, true);
        // Replaced rather than added, so that refreshing again does not make one tap take the
        // entry twice.
        itemButton->onClick.replace({this, [this, itemButton, store] { itemClick(itemButton, *store); }});
    }
}

void GiftPopThreeAndOne::itemClick(const Ref<MyButton>& itemButton, const cfbt_stores& row) {
    // Remembered because the result event does not say which button was tapped.
    button = itemButton;
    curStoreId = row.id;
    const std::string id = std::to_string(row.id);
    LogEvent::ins().Gift_Click(id, clickPos());
    LogEvent::ins().Gift_Buy(id);
    takeEntry(row);
}

void GiftPopThreeAndOne::buyFinishCheck(bool succ, const cfbt_stores*) {
    // Without a tapped button the success belongs to a take made elsewhere. A failed take leaves
    // the button usable for another try.
    if (!succ || !button) return;
    hasBuy = true;
    // A disabled button is the mark of a taken entry, which onClose looks for.
    button->setInteractable(false);
    button = nullptr;
}

void GiftPopThreeAndOne::onClose() {
    try {
        for (const Ref<Node>& item : itemTransforms) {
            // One visible item with a usable button keeps the dialog open; hidden items do not
            // count. This runs on RewardPopDestory, not on the take itself, so the last take does
            // not close the dialog at once.
            if (item->isActive() && item->getInChildren<MyButton>(true)->isInteractable()) return;
        }
        close();
    } catch (const std::exception& problem) {
        Log::error("e {}", problem.what());
    }
}

void GiftPopThreeAndOne::onDestroy() {
    GiftPopBase::onDestroy();
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &GiftPopThreeAndOne::buyFinishCheck});
    EEvent::ins().Off(EEventName::RewardPopDestory, {this, &GiftPopThreeAndOne::onClose});
}
