/*
 * Shows the period's exchange rows, sells them for tokens and restarts the list when it is used up
 * or refreshed. A tap on a row goes through a balance check, the confirm dialog and the token
 * payment before the prize is granted. What has been taken lives in the saved activity and is read
 * through the manager, while the panel keeps only its row views by index. Any change to the saved
 * state therefore has to be followed by RefreshItemList. A refresh, free or paid with gems, clears
 * the taken rows and plays an effect that blocks further refreshes until it ends.
 */
#include "chance/collect/screens/CollectExchangePanel.h"

#include "activities/entrance/screens/ActivityTipsBox.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/screens/UICollectExchangeItem.h"
#include "chance/screens/PeriodPictures.h"
#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/player/User.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/MyItemType.h"
#include "enums/ScratchType.h"
#include "enums/TeacherType.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CollectExchangePanel);
COMPONENT(CollectExchangeConfirmPop);

namespace {

CollectExchangeManager& manager() {
    return CollectExchangeManager::ins();
}

}  // namespace

std::vector<std::shared_ptr<const void>> CollectExchangePanel::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<CollectExchangePanel>());
    const auto parts = screen
                           ? screen->prototype().findAllBelow({"_activityBg", "tokenIcon", "rewardIcon", "price/icon"})
                           : std::nullopt;
    // If the template lacks one of the four nodes, or the period has no rows, nothing is held; the
    // caller gets an empty list.
    if (!parts || manager().RewardInfoList().empty()) return {};
    const auto& [header, tokens, prize, priceIcon] = *parts;
    PicturesOutOfSight pictures("ExchangePictures");
    showPeriodPictures(pictures, manager().CollectExchange(), *header, manager().GetConsumeItem(), {tokens, priceIcon});
    for (const CollectExchangeInfo& row : manager().RewardInfoList())
        UICollectExchangeItem::showPrize(pictures.like(*prize), row);
    return pictures.hold(screen.get());
}

// The order matters: the token type is read before Init and the list, which both use it, and the
// rows exist before the tutorial looks for one to point at.
void CollectExchangePanel::setup() {
    // The row in the layout serves only as the model for clones, so it is hidden itself.
    _exchangeItem->setActive(false);
    _itemType = manager().GetConsumeItem();
    Init();
    RefreshRefreshButtonStatus();
    CreateCollectExchangeList();
    RefreshCurrentItemNumLabel();
    // The returned handle is kept because onDestroy needs it to give up this same top layer.
    _topHand = TopBar::setTopLayer();
    // The tutorial step is offered only when the player can pay for a row, since it asks for a
    // real purchase.
    if (manager().IsCanItemBuy()) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_CollectExchangeSelect, GetCanExchangeItem());
    }
    if (const cfg_collect_exchange* row = manager().CollectExchange()) {
        LanguageExtend::SetLang(_currentItemDesLabel, row->consumeTypeDes);
        TextureLoader::ins().LoadActivityBg(_activityBg, row->activityBgName);
    }
    LogEvent::ins().Scratch_Open(ScratchType::CollectExchange);
}

void CollectExchangePanel::onDestroy() {
    BasePop::onDestroy();
    UnInit();
    TopBar::removeTopLayer(_topHand, false);
}

void CollectExchangePanel::Init() {
    ResourceLoader::GetMyItemIcon(_consumeItemImage, _itemType);
    _closeBtn->onClick.add({this, &CollectExchangePanel::OnCloseClick});
    _refreshBtn->onClick.add({this, &CollectExchangePanel::OnRefreshClick});
    _refreshFreeBtn->onClick.add({this, &CollectExchangePanel::OnRefreshFreeClick});
    _detailsBtn->onClick.add({this, &CollectExchangePanel::OnDetailsClick});
}

// Mirrors Init: a handler added there has to be removed here too.
void CollectExchangePanel::UnInit() {
    _closeBtn->onClick.remove({this, &CollectExchangePanel::OnCloseClick});
    _refreshBtn->onClick.remove({this, &CollectExchangePanel::OnRefreshClick});
    _refreshFreeBtn->onClick.remove({this, &CollectExchangePanel::OnRefreshFreeClick});
    _detailsBtn->onClick.remove({this, &CollectExchangePanel::OnDetailsClick});
}

void CollectExchangePanel::RefreshRefreshButtonStatus() {
    const bool isOpen = cf_const::values().isOpenCollectExchangeRefresh;
    const int free = manager().FreeRefreshCount();
    // At most one of the two buttons shows: the free one with 1 or more free refreshes left, the
    // paid one with 0. With refreshes switched off both are hidden.
    _refreshFreeBtn->setActive(isOpen && free > 0);
    _refreshBtn->setActive(isOpen && free < 1);
    _refreshConsumeLabel->setText(std::to_string(manager().GetRefreshGemConsume()));
}

void CollectExchangePanel::CreateCollectExchangeList() {
    _items.clear();
    for (const CollectExchangeInfo& row : manager().RewardInfoList()) {
        const Ref<Node> view = _exchangeItem->clone(_exchangeItemParent);
        // The model was hidden in setup, so the clone has to be switched on.
        view->setActive(true);
        const Ref<UICollectExchangeItem> item = view->get<UICollectExchangeItem>();
        item->CreateItem(row, _itemType);
        // Drops whatever handlers the button already has, so that one tap leads to one purchase
        // dialog.
        item->BoxBtn()->onClick.clear();
        // The row is captured by value, so the handler does not depend on the loop's variable. The
        // tutorial step is finished before the dialog opens, because the dialog starts a tutorial
        // step of its own.
        item->BoxBtn()->onClick.add({this, [this, row] {
                                         TeacherManager::ins().finishSpecial(
                                             TeacherType::Special_CollectExchangeSelect);
                                         OnItemClick(row);
                                     }});
        item->BoxBtn()->setInteractable(!manager().CheckIndexOpen(row.Index));
        // RefreshItemList reaches the views through this map, so indexes have to be unique within
        // a period; a repeated one is logged.
        if (!_items.tryAdd(row.Index, item)) Log::error("cfg_collect_exchange has two rows {}", row.Index);
    }
}

void CollectExchangePanel::RefreshCurrentItemNumLabel() {
    _currentItemNumLabel->setText(std::to_string(DB::User().getItem(_itemType)));
}

Ref<Node> CollectExchangePanel::GetCanExchangeItem() const {
    // The manager answers 0 when no row is affordable. If no view is stored under the answer, the
    // first row stands in, and an empty list gives an empty Ref.
    if (const Ref<UICollectExchangeItem>* item = _items.find(manager().GetCanExchangeItemIndex())) {
        return (*item)->node();
    }
    return _items.empty() ? Ref<Node>() : _items.begin()->second->node();
}

void CollectExchangePanel::ShowGlobalResetEffect() {
    // Set until onEffectOver runs, _showEffectTime seconds later (0.6 by default). Both refresh
    // handlers ignore taps meanwhile, so a double tap does not spend two refreshes.
    _isRefreshCD = true;
    // Switching the node off and on again restarts the effect even if it is still active from an
    // earlier reset.
    _resetEffect->setActive(false);
    _resetEffect->setActive(true);
    GTimer::ins().addDelay({this, &CollectExchangePanel::onEffectOver}, _showEffectTime, "ResetExchange");
}

void CollectExchangePanel::onEffectOver() {
    if (_resetEffect) _resetEffect->setActive(false);
    _isRefreshCD = false;
}

void CollectExchangePanel::CheckRefreshActivity() {
    // Acts only once no row is left to take; the cleared list can then be bought from again.
    if (!manager().IsPeriodsFinish()) return;
    manager().ClearExchanged();
    ShowGlobalResetEffect();
}

void CollectExchangePanel::RefreshItemList() {
    // Has to come before the loop: if the last row has just been taken, this clears the list, and
    // the buttons below then open again instead of staying disabled.
    CheckRefreshActivity();
    for (const auto& [index, item] : _items) {
        item->BoxBtn()->setInteractable(!manager().CheckIndexOpen(index));
        item->RefreshItem();
    }
}

void CollectExchangePanel::OnItemClick(const CollectExchangeInfo& info) {
    if (!DBUtils::CheckLoginAndNet()) return;
    // Checked before the dialog opens, so that the player is not asked to confirm a purchase that
    // the tokens do not cover. Having exactly the price is enough: 20 tokens buy a row that costs
    // 20.
    if (DB::User().getItem(_itemType) < info.ExchangeGoodsNeedNum) {
        return StoryTip::show(0, "lang2098");
    }
    // Runs on confirmation, and `paid` only after the tokens have been taken. Both hold the row by
    // value, since they run after this method has returned.
    const auto exchange = [this, info] {
        const auto paid = [this, info] {
            GrantReward(info);
            RefreshCurrentItemNumLabel();
            // Updates the list at once, without waiting for the reward dialog, so the row just
            // bought cannot be tapped again. If it was the last one, the new cycle starts here.
            RefreshItemList();
        };
        DB::User().changeItem(_itemType, -info.ExchangeGoodsNeedNum, "CollectExchangeBuy", {this, paid}, true, {},
                              true);
    };
    GUIManager::addPop<CollectExchangeConfirmPop>()->ShowPop(info, _itemType, {this, exchange});
}

// The tokens are spent by now, so the prize is owed if the server refuses it, and the list goes on as if the
// dialog had closed.
void CollectExchangePanel::GrantReward(const CollectExchangeInfo& info) {
    LogEvent::ins().Scratch_Lottery("Thing", ScratchType::CollectExchange, 0);
    // The row is marked as taken before the prize is shown, so the refresh that follows already
    // counts it. The key alone names the row; the value stored is a blank entry.
    DB::CollectExchangeActivity().ReceivedRewardDict.Set(info.Index, {});
    RewardData reward;
    if (info.IsMyItem) {
        reward.setMyItem(static_cast<MyItemType>(info.RewardId), info.RewardNum);
    } else {
        reward.setProduct(info.RewardId, info.RewardNum);
    }
    // The same callback serves for both outcomes, the prize given or left owed, since the row is
    // spent either way.
    const Callback<> refresh{this, &CollectExchangePanel::RefreshItemList};
    RewardPop::tryShowEarned({reward}, "CollectExchangeReward", {}, refresh, refresh);
    LogEvent::ins().Scratch_Reward(ScratchType::CollectExchange, {reward}, 0);
}

void CollectExchangePanel::OnRefreshClick() {
    if (_isRefreshCD) return;
    // Read once, before paying, so that the amount charged and the amount logged agree even though
    // the refresh count goes up in between.
    const int price = manager().GetRefreshGemConsume();
    const auto paid = [this, price] {
        DB::CollectExchangeActivity().TodayRefreshCount = DB::CollectExchangeActivity().TodayRefreshCount + 1;
        ForceRefresh();
        LogEvent::ins().Scratch_Refresh(false, ScratchType::CollectExchange, price);
    };
    DB::User().changeItem(MyItemType::Gems, -price, "CollectExchangeRefresh", {this, paid}, true, {}, true);
}

void CollectExchangePanel::OnRefreshFreeClick() {
    auto& save = DB::CollectExchangeActivity();
    // No payment stands behind a free refresh, so the count is tested here as well as in the
    // button's visibility.
    if (_isRefreshCD || save.TodayResidueRefreshCount < 1) return;
    save.TodayResidueRefreshCount = save.TodayResidueRefreshCount - 1;
    // A free refresh also counts towards the day's refreshes, just as a paid one does.
    save.TodayRefreshCount = save.TodayRefreshCount + 1;
    ForceRefresh();
    LogEvent::ins().Scratch_Refresh(true, ScratchType::CollectExchange, 0);
}

// The rows are cleared first, because the list is redrawn from the saved state. The buttons come
// last, and callers must change the refresh counts beforehand, so that using the last free refresh
// swaps the free button for the paid one with its current price.
void CollectExchangePanel::ForceRefresh() {
    manager().ClearExchanged();
    ShowGlobalResetEffect();
    RefreshItemList();
    RefreshRefreshButtonStatus();
}

void CollectExchangePanel::OnDetailsClick() {
    const cfg_collect_exchange* row = manager().CollectExchange();
    // Without a config row there is no text or picture to show, so the tap does nothing.
    if (!row) return;
    GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(row->tipsBoxImage, row->GetTipsDesList());
}

void CollectExchangePanel::OnCloseClick() {
    close();
}

void CollectExchangeConfirmPop::setup() {
    _cancelBtn->onClick.add({this, &CollectExchangeConfirmPop::OnCancelClick});
    _confirmBtn->onClick.add({this, &CollectExchangeConfirmPop::OnConfirmClick});
    TeacherManager::ins().checkSpecial(TeacherType::Special_CollectExchangeConfirm, _confirmBtn->node());
}

void CollectExchangeConfirmPop::onDestroy() {
    BasePop::onDestroy();
    _cancelBtn->onClick.remove({this, &CollectExchangeConfirmPop::OnCancelClick});
    _confirmBtn->onClick.remove({this, &CollectExchangeConfirmPop::OnConfirmClick});
}

// Has to be called right after the pop is added: it fills the pictures and labels, and stores the
// action that the confirm button will run.
void CollectExchangeConfirmPop::ShowPop(const CollectExchangeInfo& info, MyItemType itemType,
                                        Callback<> confirmAction) {
    _confirmAction = std::move(confirmAction);
    ResourceLoader::GetMyItemIcon(_itemTypeImage, itemType);
    if (info.IsMyItem) {
        ResourceLoader::GetMyItemIcon(_rewardImage, static_cast<MyItemType>(info.RewardId), info.RewardNum);
    } else {
        TextureLoader::ins().SetProductIconById(info.RewardId, _rewardImage);
    }
    // The prize is told with its count, as its row tells it, so that what is confirmed is what the row offered.
    const bool isId = info.IsMyItem && ::countIsId(static_cast<MyItemType>(info.RewardId));
    _rewardNumLabel->setText(isId || info.RewardNum <= 1 ? "" : fmt::format("x{}", info.RewardNum));
    _itemTypeNumLabel->setText(std::to_string(info.ExchangeGoodsNeedNum));
}

void CollectExchangeConfirmPop::OnCancelClick() {
    close();
}

// A pop that is closing takes no more taps, so that its action runs once.
void CollectExchangeConfirmPop::OnConfirmClick() {
    if (isClosing) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_CollectExchangeConfirm);
    // The action runs before the pop closes, and closing is what makes the check above turn later
    // taps away. Cancelling just closes, so nothing is spent.
    _confirmAction();
    close();
}
