/*
 * Shows the bingo card and turns a press on a box into an opening, while the manager draws the
 * rewards and the save holds what was opened. A press stores the box's number in _selectOrder,
 * then tries a free opening, the period's tokens, and last an offer of an ad or gems; all four
 * ways end in OnBingoBoxOpen. The manager answers through two signals, one to show rewards and one
 * to show the card closed again. Boxes read their look from the save, so a change there shows only
 * after a redraw. What setup connects, onDestroy disconnects.
 */
#include "chance/bingo/screens/BingoActivityPanel.h"

#include "activities/entrance/screens/ActivityTipsBox.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/screens/PeriodPictures.h"
#include "config/rows/ChanceRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/chance/Bingo.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/ADPlacement.h"
#include "enums/ScratchType.h"
#include "enums/TeacherType.h"
#include "framework/ambient/SkeletonAnimExtend.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UIBingoItem);
COMPONENT(UIBingoButtonPop);
COMPONENT(BingoActivityPanel);

namespace {

BingoActivityManager& manager() {
    return BingoActivityManager::ins();
}

DataCenter::Bingo& save() {
    return DB::Bingo();
}

// Gems are taken at the price of the moment; the box is opened by `paid`.
void payGems(Callback<> paid) {
    // Read once and captured by value, so the sum taken, the sums recorded and the sum logged
    // agree even if the price moves in between.
    const int price = manager().GetGemsConsume();
    const auto take = [price, paid] {
        DataCenter::Bingo& module = save();
        // The spending is recorded before `paid` runs: the draw's weights follow the gems spent,
        // so this purchase already counts for the box it opens.
        ++module.ToDayDiamondBuyCount;
        module.ConsumeDiamondNum += price;
        module.TotalDiamondConsumeCount += price;
        LogEvent::ins().Scratch_Lottery("Cost", ScratchType::Bingo, price);
        paid();
    };
    DB::User().changeItem(MyItemType::Gems, -price, "Bingo", take, true, {}, true);
}

}  // namespace

// `order` is the box's place on the card and its key in both ReceivedRewardDict and
// SpecialBoxList.
void UIBingoItem::UpdateItem(int order) {
    _order = order;
    RefreshItem();
}

void UIBingoItem::RefreshItem() {
    // A record exists only for an opened box, so a null pointer means closed and the pointer
    // itself switches the three pictures.
    const BingoReceivedRewardStruct* record = save().ReceivedRewardDict.find(_order);
    const bool special = save().SpecialBoxList.Contains(_order);
    _box->node()->setActive(!record);
    _openBox->node()->setActive(record);
    _reward_icon->node()->setActive(record);
    _box->setSprite(ResourceLoader::GetBingoBoxIcon(special));
    _openBox->setSprite(ResourceLoader::GetBingoOpenBoxIcon(special));
    if (!record) return;
    // The icon shows one reward even if the box gave several. The full list is preferred, then the
    // product lines, then the items; a record with none of them shows an open box without an icon.
    if (!record->rewardDatas.empty()) {
        const RewardData& first = record->rewardDatas.front();
        if (first.type == RewardType::Product) {
            TextureLoader::ins().SetProductIconById(first.id, _reward_icon);
        } else {
            ResourceLoader::GetMyItemIcon(_reward_icon, first.itemType, first.count);
        }
    } else if (!record->ProductLineRewards.empty()) {
        TextureLoader::ins().SetProductIconById(record->ProductLineRewards.begin()->first, _reward_icon);
    } else if (!record->ItemRewards.empty()) {
        ResourceLoader::GetMyItemIcon(_reward_icon, record->ItemRewards.begin()->first);
    } else {
        _reward_icon->node()->setActive(false);
    }
}

void UIBingoItem::ShowOpenEffect() {
    // Switched off and on again, so that an effect still showing from an earlier opening starts
    // anew.
    _openEffect->setActive(false);
    _openEffect->setActive(true);
    // A timer left from the earlier effect would cut the new one short. With 2 seconds, effects
    // started at 0 and 1.5 would both vanish at 2 instead of the second lasting until 3.5.
    if (_tick) GTimer::ins().removeDelay(_tick);
    _tick = GTimer::ins().addDelay({this, &UIBingoItem::hideOpenEffect}, openEffectSeconds, "HideBingoEffect");
}

void UIBingoItem::hideOpenEffect() {
    if (_openEffect) _openEffect->setActive(false);
    // The timer has fired, so the handle is emptied and later calls do not try to remove it.
    _tick = {};
}

void UIBingoItem::onDestroy() {
    if (_tick) GTimer::ins().removeDelay(_tick);
}

void UIBingoButtonPop::Show(Vec2 clickWorldPos, Callback<> onBoxBuy) {
    self().setActive(true);
    // Canvas x runs from the middle, so this is the furthest the centre may go to either side. A
    // canvas 1080 wide, an offer 400 wide and a margin of 20 give 540 - 200 - 20 = 320, and a
    // press at 400 is pulled back to 320. std::clamp needs a limit that is not negative, so the
    // offer and both margins must fit the canvas.
    const float limit = BaseScene::canvasTrans()->size().x * 0.5f - self().size().x * 0.5f - intervalX;
    const Vec2 click = clickWorldPos * canvasUnitsPerWorldUnit;
    self().setCanvasPosition({std::clamp(click.x, -limit, limit), click.y + offsetY});
    // The same offer is shown again for other boxes, so old listeners go first; otherwise they
    // would pile up with every Show.
    _gemBtn->onClick.clear();
    _videoAdBtn->onClick.clear();
    _gemBtn->onClick.add({this, &UIBingoButtonPop::OnGemClick});
    _videoAdBtn->onClick.add({this, &UIBingoButtonPop::OnVideoAdClick});
    _onBoxBuyEvent = std::move(onBoxBuy);
    ShowButton();
}

// Offers one way to pay, never both: an ad when one can be shown, else gems. Both buttons are
// hidden first because the last Show may have left either one on.
void UIBingoButtonPop::ShowButton() {
    _gemBtn->setActive(false);
    _videoAdBtn->setActive(false);
    if (Ads::IsCanShowRewardAd(ADPlacementReward::BingoBuy)) {
        _videoAdBtn->setActive(true);
    } else {
        // Only the label's price; payGems asks for the price again when the button is pressed.
        _gemConsumeLabel->setText(fmt::format("X {}", manager().GetGemsConsume()));
        _gemBtn->setActive(true);
    }
}

void UIBingoButtonPop::OnGemClick() {
    payGems(_onBoxBuyEvent);
}

void UIBingoButtonPop::OnVideoAdClick() {
    // Copied, since the ad ends later and the callback must not depend on what the member holds by
    // then.
    const Callback<> bought = _onBoxBuyEvent;
    const auto watched = [bought] {
        LogEvent::ins().Scratch_Lottery("Ad", ScratchType::Bingo, 0);
        bought();
    };
    Ads::rewardShow(ADPlacementReward::BingoBuy, {this, watched});
}

// Works on the template, so no panel has to be open. The five names must match nodes of the
// template; if the template or the parts are not found, nothing is held and the list is empty.
std::vector<std::shared_ptr<const void>> BingoActivityPanel::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<BingoActivityPanel>());
    const auto parts =
        screen ? screen->prototype().findAllBelow({"_activityBg", "tokenIcon", "priceIcon", "tipsIcon", "closed"})
               : std::nullopt;
    if (!parts) return {};
    const auto& [header, tokens, price, tips, box] = *parts;
    PicturesOutOfSight pictures("BingoPictures");
    const cfg_bingo_periods* period = manager().BingoPeriodsCfg();
    showPeriodPictures(pictures, period, *header, manager().GetBingoConsumeItem(), {tokens, price});
    if (period) TextureLoader::ins().LoadActivityBg(pictures.like(*tips), period->consumeTipsImage);
    // Both looks of a closed box are prepared, since a card mixes special and plain ones.
    for (const bool special : {false, true}) pictures.like(*box)->setSprite(ResourceLoader::GetBingoBoxIcon(special));
    std::vector<std::shared_ptr<const void>> held = pictures.hold(screen.get());
    // And what its rounded boxes, the cells' among them, are drawn from.
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(held));
    return held;
}

void BingoActivityPanel::setup() {
    manager().Panel = Ref<BingoActivityPanel>(this);
    manager().BoxRewarded.add({this, &BingoActivityPanel::ShowBoxReward});
    manager().CardReset.add({this, &BingoActivityPanel::ResetBingoPanel});
    save().IsAutoEjected = true;
    _selectEffect->node()->setActive(false);
    // This node is only the pattern that CreateBingoItemList clones, so it stays hidden itself.
    _bingoItem->setActive(false);
    _buttonPop->node()->setActive(false);
    _bingoRefreshEffect->setActive(false);
    _closeBtn->onClick.add({this, &BingoActivityPanel::OnCloseClick});
    _refreshBtn->onClick.add({this, &BingoActivityPanel::OnRefreshClick});
    _refreshFreeBtn->onClick.add({this, &BingoActivityPanel::OnRefreshFreeClick});
    _detailsBtn->onClick.add({this, &BingoActivityPanel::OnDetailsClick});
    // Must come before the tutorial check below, because GetFirstItem searches the boxes made
    // here.
    CreateBingoItemList();
    RefreshRefreshButtonStatus();
    RefreshConsumeItemNumLabel();
    // The tutorial points at the first closed box, and only when that box can be opened without an
    // ad or gems.
    if (IsFreeOrConsume()) TeacherManager::ins().checkSpecial(TeacherType::Special_BingoBoxSelect, GetFirstItem());
    if (const cfg_bingo_periods* row = manager().BingoPeriodsCfg()) {
        LanguageExtend::SetLang(_currentItemDesLabel, row->consumeTypeDes);
        TextureLoader::ins().LoadActivityBg(_activityBg, row->activityBgName);
        TextureLoader::ins().LoadActivityBg(_consumeTipsImage, row->consumeTipsImage);
    }
    ResourceLoader::GetMyItemIcon(_consumeItemImage, manager().GetBingoConsumeItem());
    ResourceLoader::GetMyItemIcon(_consumeItemImage2, manager().GetBingoConsumeItem());
    // The handle is kept because onDestroy needs it to give the top bar's layer back.
    _topHand = TopBar::setTopLayer();
    EEvent::ins().Emit(EEventName::IsShowTopBarAllBtns, false);
    LogEvent::ins().Scratch_Open(ScratchType::Bingo);
}

void BingoActivityPanel::onDestroy() {
    BasePop::onDestroy();
    _closeBtn->onClick.remove({this, &BingoActivityPanel::OnCloseClick});
    _refreshBtn->onClick.remove({this, &BingoActivityPanel::OnRefreshClick});
    _refreshFreeBtn->onClick.remove({this, &BingoActivityPanel::OnRefreshFreeClick});
    _detailsBtn->onClick.remove({this, &BingoActivityPanel::OnDetailsClick});
    // The manager outlives the screen, so its reference and both signal connections are dropped
    // here.
    manager().Panel = nullptr;
    manager().BoxRewarded.remove({this, &BingoActivityPanel::ShowBoxReward});
    manager().CardReset.remove({this, &BingoActivityPanel::ResetBingoPanel});
    TopBar::removeTopLayer(_topHand, false);
    EEvent::ins().Emit(EEventName::IsShowTopBarAllBtns, true);
}

void BingoActivityPanel::CreateBingoItemList() {
    for (int row = 0; row < BingoActivityManager::BINGO_ITEM_ROW_COUNT; ++row) {
        for (int column = 0; column < BingoActivityManager::BINGO_ITEM_COL_COUNT; ++column) {
            // Boxes are numbered row by row from 0: row 2, column 3 gives 3 + 5 * 2 = 13, and the
            // last box is 24. They are appended in that order, so a box's number is also its index
            // in _items, which OnItemClick and ShowBingoOpenEffect rely on.
            const int order = column + BingoActivityManager::BINGO_ITEM_COL_COUNT * row;
            const Ref<Node> view = _bingoItem->clone(_itemParent);
            view->setActive(true);
            const Ref<UIBingoItem> item = view->get<UIBingoItem>();
            item->Box()->onClick.add({this, [this, order] {
                                          _selectOrder = order;
                                          OnItemClick();
                                      }});
            item->UpdateItem(order);
            _items.push_back(item);
        }
    }
}

// At most one of the two buttons shows: the free one while free refreshes remain, the gem one at
// zero, and neither while refreshing is switched off.
void BingoActivityPanel::RefreshRefreshButtonStatus() {
    const bool isOpen = manager().IsOpenRefresh();
    _refreshFreeBtn->setActive(isOpen && manager().FreeRefreshCount() > 0);
    _refreshBtn->setActive(isOpen && manager().FreeRefreshCount() < 1);
    _refreshConsumeLabel->setText(std::to_string(manager().GetRefreshGemConsume()));
}

void BingoActivityPanel::RefreshConsumeItemNumLabel() {
    _consumeItemLabel->setText(std::to_string(DB::User().getItem(manager().GetBingoConsumeItem())));
    _openNeedValueLabel->setText(std::to_string(manager().GetConsumeItemBuyNum()));
}

bool BingoActivityPanel::IsFreeOrConsume() {
    return manager().IsHasFreeCount() || manager().IsCanItemOpen();
}

// The lowest-numbered box without a record, or null when the whole card is open.
Ref<Node> BingoActivityPanel::GetFirstItem() const {
    for (const Ref<UIBingoItem>& item : _items) {
        if (!save().ReceivedRewardDict.contains(item->Order())) return item->Box()->node();
    }
    return {};
}

void BingoActivityPanel::RefreshBingoItemList() {
    for (const Ref<UIBingoItem>& item : _items) item->RefreshItem();
}

void BingoActivityPanel::ShowBingoOpenEffect(int order) {
    if (order >= 0 && order < std::ssize(_items)) _items[order]->ShowOpenEffect();
}

void BingoActivityPanel::ShowGlobalResetEffect() {
    // Both refresh buttons ignore presses until onEffectOver clears this, so a card cannot be
    // refreshed twice during one effect.
    _isRefreshCD = true;
    _bingoRefreshEffect->setActive(false);
    _bingoRefreshEffect->setActive(true);
    GTimer::ins().addDelay({this, &BingoActivityPanel::onEffectOver}, _showEffectTime, "ResetBingo");
}

void BingoActivityPanel::onEffectOver() {
    if (_bingoRefreshEffect) _bingoRefreshEffect->setActive(false);
    _isRefreshCD = false;
}

void BingoActivityPanel::ShowBoxReward(std::vector<RewardData> rewards) {
    // Closing the reward window reports back to the manager, which can then raise CardReset for a
    // completed card; the reset thus plays after the reward has been seen.
    const Callback<> closed{&manager(), &BingoActivityManager::RefreshBingo};
    RewardPop::tryShow(std::move(rewards), "BingoBoxReward", {}, true, {}, closed);
}

void BingoActivityPanel::ResetBingoPanel() {
    ShowGlobalResetEffect();
    RefreshBingoItemList();
}

void BingoActivityPanel::OnItemClick() {
    if (!DBUtils::CheckLoginAndNet()) return;
    if (_selectOrder < 0 || _selectOrder >= std::ssize(_items)) return;
    const Ref<Node> pressed = _items[_selectOrder]->node();
    // The frame marks the pressed box before any payment, and stays while the offer is open;
    // OnBingoBoxOpen hides it.
    _selectEffect->node()->setActive(true);
    _selectEffect->node()->setCanvasPosition(pressed->canvasPosition());
    SkeletonAnimExtend::SetAnimationCustom(_selectEffect, 0, save().SpecialBoxList.Contains(_selectOrder) ? "01" : "02",
                                           true);

    DataCenter::Bingo& module = save();
    if (manager().IsHasFreeCount()) {
        // Today's free openings go before those of the period: with 1 and 2 left, the first press
        // leaves 0 and 2, the second 0 and 1. The else branch relies on IsHasFreeCount having
        // found one of them.
        if (module.ToDayFreeResidueCount > 0) {
            --module.ToDayFreeResidueCount;
        } else {
            --module.PeriodFreeOpenCount;
        }
        LogEvent::ins().Scratch_Lottery("Free", ScratchType::Bingo, 0);
        return OnBingoBoxOpen();
    }
    const auto paid = [this] {
        ++save().ToDayCollectGoodsBuyCount;
        LogEvent::ins().Scratch_Lottery("Thing", ScratchType::Bingo, 0);
        OnBingoBoxOpen();
    };
    // Too few tokens: the offer opens at the pressed box. Its callback carries no box number, so
    // _selectOrder has to keep its value until the ad or gems are settled.
    const auto short_ = [this, pressed] {
        if (pressed) _buttonPop->Show(pressed->worldPosition(), {this, &BingoActivityPanel::OnBingoBoxOpen});
    };
    DB::User().changeItem(manager().GetBingoConsumeItem(), -manager().GetConsumeItemBuyNum(), "BingoBuy", {this, paid},
                          true, {this, short_}, true);
}

void BingoActivityPanel::OnBingoBoxOpen() {
    const int order = _selectOrder;
    // Stops a repeated call: after an opening _selectOrder is -1, and a box with a record is never
    // drawn a second time.
    if (order < 0 || save().ReceivedRewardDict.contains(order)) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_BingoBoxSelect);
    ShowBingoOpenEffect(order);
    // Writes the record that RefreshBingoItemList reads below, so it has to run before the redraw.
    manager().GrantBingoReward(order);
    _selectOrder = -1;
    _selectEffect->node()->setActive(false);
    RefreshConsumeItemNumLabel();
    RefreshBingoItemList();
    _buttonPop->node()->setActive(false);
    // Comes last: if a full card is emptied here, the boxes drawn above still look open, and they
    // close when CardReset reaches ResetBingoPanel.
    manager().CheckResetGlobalBingoData();
}

void BingoActivityPanel::OnRefreshClick() {
    if (_isRefreshCD) return;
    const int price = manager().GetRefreshGemConsume();
    const auto paid = [this, price] {
        // Counted before ForceRefresh, so that the buttons and price redrawn there are read with
        // the new count.
        ++save().TodayRefreshCount;
        ForceRefresh();
        LogEvent::ins().Scratch_Refresh(false, ScratchType::Bingo, price);
    };
    DB::User().changeItem(MyItemType::Gems, -price, "BingoRefresh", {this, paid}, true, {}, true);
}

void BingoActivityPanel::OnRefreshFreeClick() {
    DataCenter::Bingo& module = save();
    // The count is checked here too, not just through the button's visibility, so it cannot fall
    // below zero.
    if (_isRefreshCD || module.TodayResidueRefreshCount < 1) return;
    --module.TodayResidueRefreshCount;
    // A free refresh counts towards the day's refreshes just as a paid one does.
    ++module.TodayRefreshCount;
    ForceRefresh();
    LogEvent::ins().Scratch_Refresh(true, ScratchType::Bingo, 0);
}

void BingoActivityPanel::ForceRefresh() {
    // The save is emptied first, because the boxes are redrawn from it.
    manager().ClearCard();
    ShowGlobalResetEffect();
    RefreshBingoItemList();
    RefreshRefreshButtonStatus();
}

void BingoActivityPanel::OnDetailsClick() {
    const cfg_bingo_periods* row = manager().BingoPeriodsCfg();
    if (!row) return;
    GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(row->tipsBoxImage, row->GetTipsDesList());
}

void BingoActivityPanel::OnCloseClick() {
    // Sent before closing, since openings and tokens may have changed while the screen was up.
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
    close();
}
