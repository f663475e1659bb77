/*
 * Runs the dialog of the lottery board, from the first layout of its cells to the payment of each
 * draw. The board itself lives in the saved CurrentRewardDict, while _items keeps one reusable
 * view for each key. Four buttons pay for a draw in different ways, and all of them end in
 * StartLottery, which books the draw and starts the IELotteryAnim routine; that routine moves the
 * cursor and then hands over to GrantReward. CanDraw has to come before any payment, and
 * _isLotterying bars closing, refreshing and further draws until the routine is over.
 */
#include "chance/collect/screens/CollectLotteryPanel.h"

#include "activities/entrance/screens/ActivityTipsBox.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "chance/collect/CollectLotteryManager.h"
#include "chance/screens/PeriodPictures.h"
#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/ADPlacement.h"
#include "enums/ScratchType.h"
#include "enums/TeacherType.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/UIGray.h"
#include "platform/core/Random.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UICollectLotteryItem);
COMPONENT(CollectLotteryPanel);

namespace {

constexpr const char* rewardTag = "CollectLotteryReward";
constexpr const char* buyTag = "CollectLotteryBuy";
// The cursor rests on the hit cell this long before the prize is shown.
constexpr float restOnHit = 0.3f;

CollectLotteryManager& manager() {
    return CollectLotteryManager::ins();
}

DataCenter::CollectLotteryActivity& save() {
    return DB::CollectLotteryActivity();
}

std::string times(int count) {
    return fmt::format("X {}", count);
}

}  // namespace

void UICollectLotteryItem::showPrize(const Ref<Image>& image, const CollectLotteryInfo& info) {
    // The grey has to be taken off as well as put on, because a view that showed an open cell is
    // reused for a closed one on the next board.
    info.status == CollectLotteryItemStatus::Open ? UIGray::SetUIGray(image) : UIGray::Recovery(image);
    if (info.isMyItem) {
        ResourceLoader::GetMyItemIcon(image, static_cast<MyItemType>(info.RewardId), info.RewardNum);
    } else {
        TextureLoader::ins().SetProductIconById(info.RewardId, image, false);
    }
}

void UICollectLotteryItem::RefreshItem(const CollectLotteryInfo& info) {
    // A copy is kept, so Info() tells what the view shows, which lags behind the saved board while
    // a draw runs.
    _info = info;
    const bool isOpen = info.status == CollectLotteryItemStatus::Open;
    _box->setActive(!isOpen);
    _openBox->setActive(isOpen);
    self().setState("open", isOpen);
    showPrize(_rewardIcon, info);
}

// Takes the shapes of the parts from the dialog's template, so no dialog has to be open. The paths
// asked for and the names bound to them below are in the same order and must stay so. Without the
// parts or a running activity the result is empty.
std::vector<std::shared_ptr<const void>> CollectLotteryPanel::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<CollectLotteryPanel>());
    const auto parts =
        screen
            ? screen->prototype().findAllBelow({"_activityBg", "_consumeItemImage", "_consumeItemBtn/_icon", "prize"})
            : std::nullopt;
    if (!parts || !manager().IsExistActivity()) return {};
    const auto& [header, tokens, drawIcon, prize] = *parts;
    PicturesOutOfSight pictures("LotteryPictures");
    showPeriodPictures(pictures, manager().CollectLottery(), *header, manager().GetConsumeItem(), {tokens, drawIcon});
    for (const auto& [key, cell] : save().CurrentRewardDict) {
        if (cell.status == CollectLotteryItemStatus::Open) UICollectLotteryItem::showPrize(pictures.like(*prize), cell);
    }
    return pictures.hold(screen.get());
}

// The order matters: the token type is set before Init and the count label read it, and a finished
// board is replaced before CreateCollectLotteryList makes views from it.
void CollectLotteryPanel::setup() {
    _lotteryItem->setActive(false);
    _lotterySelectCover->setActive(false);
    _isLotterying = false;
    _itemType = manager().GetConsumeItem();
    // A board that was finished when the game ended is dealt anew, so that there is always a cell to draw.
    if (manager().IsExistActivity() && manager().IsPeriodsFinish()) manager().GenerateCollectLotteryRewardDict();
    Init();
    RefreshRefreshButtonStatus();
    CreateCollectLotteryList();
    RefreshCurrentItemNumLabel();
    RefreshButtonStatus();
    if (const cfg_collect_lottery* row = manager().CollectLottery()) {
        LanguageExtend::SetLang(_currentItemDesLabel, row->consumeTypeDes);
        TextureLoader::ins().LoadActivityBg(_activityBg, row->activityBgName);
    }
    _topHand = TopBar::setTopLayer();
    LogEvent::ins().Scratch_Open(ScratchType::CollectLottery);
    // Follows the same order as RefreshButtonStatus, so that the tutorial points at the button
    // that is showing. When only gems can pay, no tutorial is asked for.
    if (manager().FreeOpenCount() > 0) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_CollectLotteryOpen, _freeBtn->node());
    } else if (manager().IsCanItemBuy()) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_CollectLotteryOpen, _consumeItemBtn->node());
    }
}

void CollectLotteryPanel::onDestroy() {
    BasePop::onDestroy();
    UnInit();
    TopBar::removeTopLayer(_topHand, false);
    // A draw that the dialog did not live to finish is paid without a show.
    CollectLotteryManager::payUnseen(_draw);
}

// Each listener added here has its removal in UnInit, which onDestroy calls; a new button needs
// both.
void CollectLotteryPanel::Init() {
    ResourceLoader::GetMyItemIcon(_consumeItemImage, _itemType);
    ResourceLoader::GetMyItemIcon(_ItemBtnImage, _itemType);
    _videoAdBtn->onClick.add({this, &CollectLotteryPanel::OnVideoClick});
    _freeBtn->onClick.add({this, &CollectLotteryPanel::OnFreeClick});
    _gemBtn->onClick.add({this, &CollectLotteryPanel::OnGemClick});
    _closeBtn->onClick.add({this, &CollectLotteryPanel::OnCloseClick});
    _consumeItemBtn->onClick.add({this, &CollectLotteryPanel::OnConsumeItemClick});
    _refreshBtn->onClick.add({this, &CollectLotteryPanel::OnRefreshClick});
    _refreshFreeBtn->onClick.add({this, &CollectLotteryPanel::OnRefreshFreeClick});
    _detailsBtn->onClick.add({this, &CollectLotteryPanel::OnDetailsClick});
}

void CollectLotteryPanel::UnInit() {
    _videoAdBtn->onClick.remove({this, &CollectLotteryPanel::OnVideoClick});
    _freeBtn->onClick.remove({this, &CollectLotteryPanel::OnFreeClick});
    _gemBtn->onClick.remove({this, &CollectLotteryPanel::OnGemClick});
    _closeBtn->onClick.remove({this, &CollectLotteryPanel::OnCloseClick});
    _consumeItemBtn->onClick.remove({this, &CollectLotteryPanel::OnConsumeItemClick});
    _refreshBtn->onClick.remove({this, &CollectLotteryPanel::OnRefreshClick});
    _refreshFreeBtn->onClick.remove({this, &CollectLotteryPanel::OnRefreshFreeClick});
    _detailsBtn->onClick.remove({this, &CollectLotteryPanel::OnDetailsClick});
}

// The free and the paid refresh button exclude each other: with 1 free refresh left the free one
// shows, with 0 the paid one, and with the feature switched off in the configuration neither does.
void CollectLotteryPanel::RefreshRefreshButtonStatus() {
    const bool isOpen = cf_const::values().isOpenCollectLotteryRefresh;
    const int free = manager().FreeRefreshCount();
    _refreshFreeBtn->setActive(isOpen && free > 0);
    _refreshBtn->setActive(isOpen && free < 1);
    _refreshConsumeLabel->setText(std::to_string(manager().GetRefreshGemConsume()));
}

// Finds the view of a key or clones one from the hidden template cell, which is why the clone is
// switched on here. CreateCollectLotteryList files views by cell.Index and RefreshItemList asks by
// the dictionary's key, so the two must be equal for a view to be found again.
Ref<UICollectLotteryItem> CollectLotteryPanel::viewOf(int key) {
    if (const Ref<UICollectLotteryItem>* view = _items.find(key)) return *view;
    const Ref<Node> node = _lotteryItem->clone(_lotteryItemParent);
    node->setActive(true);
    const Ref<UICollectLotteryItem> view = node->get<UICollectLotteryItem>();
    _items.set(key, view);
    return view;
}

void CollectLotteryPanel::CreateCollectLotteryList() {
    for (const auto& [key, cell] : save().CurrentRewardDict) viewOf(cell.Index)->CreateItem(cell);
}

void CollectLotteryPanel::RefreshCurrentItemNumLabel() {
    _currentItemNumLabel->setText(std::to_string(DB::User().getItem(_itemType)));
}

// Shows exactly one of three buttons: free draws come first, then tokens, then gems. The video
// button is decided apart from them. The draw handlers change their counters before they reach
// this through StartLottery, so the buttons already offer the next draw.
void CollectLotteryPanel::RefreshButtonStatus() {
    _consumeItemBtn->setActive(false);
    _gemBtn->setActive(false);
    _freeBtn->setActive(false);
    if (manager().FreeOpenCount() > 0) {
        _freeBtn->setActive(true);
    } else if (manager().IsCanItemBuy()) {
        _consumeItemBtn->setActive(true);
    } else {
        _gemBtn->setActive(true);
    }
    _gemConsumeLabel->setText(times(manager().GetGemConsumeNum()));
    _ItemBtnNumLabel->setText(times(manager().GetConsumeItemVal()));
    _videoAdBtn->setActive(manager().IsCanVideoAd());
}

void CollectLotteryPanel::ShowGlobalResetEffect() {
    // Holds off both refresh buttons while the effect plays, 0.6 seconds by default, until
    // onEffectOver lowers it.
    _isRefreshCD = true;
    // Switched off first so that an effect still showing from an earlier deal starts over.
    _resetEffect->setActive(false);
    _resetEffect->setActive(true);
    GTimer::ins().addDelay({this, &CollectLotteryPanel::onEffectOver}, _showEffectTime, "ResetLottery");
}

// The flag falls even when the effect node is gone, or refreshing would stay barred.
void CollectLotteryPanel::onEffectOver() {
    if (_resetEffect) _resetEffect->setActive(false);
    _isRefreshCD = false;
}

void CollectLotteryPanel::CheckRefreshActivity() {
    if (!manager().IsPeriodsFinish()) return;
    manager().GenerateCollectLotteryRewardDict();
    ShowGlobalResetEffect();
}

// Later boards are shown in the views of the first; a key without one gets one, and a view without a cell hides.
void CollectLotteryPanel::RefreshItemList() {
    // Comes first, so that the views below are filled from the new board if the old one was used
    // up.
    CheckRefreshActivity();
    const auto& board = save().CurrentRewardDict;
    for (const auto& [key, view] : _items) view->node()->setActive(board.contains(key));
    for (const auto& [key, cell] : board) {
        const Ref<UICollectLotteryItem> view = viewOf(key);
        view->node()->setActive(true);
        view->CreateItem(cell);
    }
}

// Deals a new board even when closed cells are left. The handlers change their refresh counters
// before calling this, so the buttons and the price set at the end follow the new counts.
void CollectLotteryPanel::ForceRefresh() {
    manager().GenerateCollectLotteryRewardDict();
    ShowGlobalResetEffect();
    RefreshItemList();
    RefreshRefreshButtonStatus();
}

// This does more than answer: a used-up board is replaced and shown anew through RefreshItemList,
// and the second look refuses the draw if there is still nothing to open.
bool CollectLotteryPanel::CanDraw() {
    if (_isLotterying || !manager().IsExistActivity()) return false;
    if (manager().IsPeriodsFinish()) RefreshItemList();
    return !manager().IsPeriodsFinish();
}

// The prize is booked with the draw, before the cursor runs: a game that ends before it stops still pays it.
void CollectLotteryPanel::StartLottery() {
    RefreshButtonStatus();
    RefreshCurrentItemNumLabel();
    _isLotterying = true;
    // The views are not refreshed here. The drawn cell is already open in the save, but its view
    // still holds it as closed, so the cursor can land on it without giving the result away.
    _draw = manager().draw();
    startRoutine(IELotteryAnim(_draw.hit));
}

// Reads the pace curve at the share of the draw that is done, between its two nearest samples.
// With the default six samples, step 1 of 10 falls at 0.5, halfway between 0 and 0.7, so the pace
// is 0.35 and the wait 0.2 - 0.17 * 0.35, about 0.14 seconds. An empty curve leaves the pace at 0,
// the longest wait throughout.
float CollectLotteryPanel::stepWait(int step, int steps) const {
    float pace = 0;
    if (!_animCurve.empty()) {
        const float at = std::clamp(static_cast<float>(step) / static_cast<float>(std::max(steps, 1)), 0.f, 1.f) *
                         static_cast<float>(_animCurve.size() - 1);
        const auto low = static_cast<size_t>(at);
        // At the last step the position is the last sample itself, which has no neighbour above
        // it.
        const size_t high = std::min(low + 1, _animCurve.size() - 1);
        pace = std::lerp(_animCurve[low], _animCurve[high], at - static_cast<float>(low));
    }
    // The pace is clamped so that a curve outside 0 to 1 cannot push the wait beyond its two
    // limits.
    return stepWaitMaxTime + (stepWaitMinTime - stepWaitMaxTime) * std::clamp(pace, 0.f, 1.f);
}

Routine CollectLotteryPanel::IELotteryAnim(int HitIndex) {
    _canRandomList.clear();
    for (const auto& [key, view] : _items) {
        // Views left over from a larger board stay in _items, hidden and with their old info, so
        // the status alone would let them in.
        if (view->node()->isActive() && view->Info().status == CollectLotteryItemStatus::Normal) {
            _canRandomList.push_back(view);
        }
    }
    // The cursor visits the cells by rising index, whatever order the views were made in.
    std::ranges::sort(_canRandomList, {}, [](const auto& view) { return view->Info().Index; });
    const int count = static_cast<int>(_canRandomList.size());
    if (count > 0) {
        const auto found =
            std::ranges::find(_canRandomList, HitIndex, [](const auto& view) { return view->Info().Index; });
        // A hit without a closed view only moves the cursor's stop to the first cell; which prize
        // is paid does not depend on it.
        const int position = found == _canRandomList.end() ? 0 : static_cast<int>(found - _canRandomList.begin());
        // Two or three whole laps and then the way to the hit. With 5 closed cells, the hit at
        // position 3 and 2 laps this is 13, and since the loop includes step 13, it ends on 13 % 5
        // = 3.
        const int steps = position + Random::shared().range(2, 4) * count;
        for (int i = 0; i <= steps; ++i) {
            _lotterySelectCover->setActive(true);
            _lotterySelectCover->setCanvasPosition(_canRandomList[i % count]->node()->canvasPosition());
            co_await seconds(stepWait(i, steps));
        }
    }
    co_await seconds(restOnHit);

    // Without a view there is no cell to reveal, yet the booked prize is still paid.
    if (_items.find(HitIndex)) {
        GrantReward();
    } else {
        Log::error("Not Find Hit Index : {}", HitIndex);
        CollectLotteryManager::payUnseen(_draw);
    }
    RefreshCurrentItemNumLabel();
    _isLotterying = false;
}

// The cell was opened and its prize written down when the draw began. A refused prize stays owed, and the board
// goes on as if its dialog had closed.
void CollectLotteryPanel::GrantReward() {
    const Callback<> refresh{this, &CollectLotteryPanel::RefreshItemList};
    // The prizes are copied into the callback, so the popup does not depend on _draw. Closing it
    // runs RefreshItemList, which shows the cell as open and deals a new board if that was the
    // last one.
    const auto show = [rewards = _draw.prize, refresh] {
        RewardPop::tryShow(rewards, rewardTag, {}, true, {}, refresh);
    };
    CollectLotteryManager::payDraw(_draw, show, refresh);
}

void CollectLotteryPanel::close() {
    if (_isLotterying) return;
    BasePop::close();
}

void CollectLotteryPanel::OnFreeClick() {
    if (_isLotterying) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_CollectLotteryOpen);
    // CanDraw is asked last because it may replace the board, which a click refused for another
    // reason should not do.
    if (!DBUtils::CheckLoginAndNet() || manager().FreeOpenCount() <= 0 || !CanDraw()) return;
    --save().PeriodFreeOpenCount;
    StartLottery();
    LogEvent::ins().Scratch_Lottery("Free", ScratchType::CollectLottery, 0);
}

void CollectLotteryPanel::OnConsumeItemClick() {
    if (_isLotterying || !DBUtils::CheckLoginAndNet()) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_CollectLotteryOpen);
    if (!CanDraw()) return;
    // Counting and drawing wait for the payment, so a purchase that does not go through changes
    // nothing here.
    const auto paid = [this] {
        ++save().ToDayCollectGoodsBuyCount;
        StartLottery();
        LogEvent::ins().Scratch_Lottery("Thing", ScratchType::CollectLottery, 0);
    };
    DB::User().changeItem(_itemType, -manager().GetConsumeItemVal(), buyTag, {this, paid}, true, {}, true);
}

void CollectLotteryPanel::OnGemClick() {
    if (_isLotterying || !DBUtils::CheckLoginAndNet() || !CanDraw()) return;
    // Read once, before the counters move, so that the total and the log hold the price that was
    // charged.
    const int price = manager().GetGemConsumeNum();
    const auto paid = [this, price] {
        ++save().ToDayDiamondBuyCount;
        save().TotalDiamondConsumeCount += price;
        StartLottery();
        LogEvent::ins().Scratch_Lottery("Cost", ScratchType::CollectLottery, price);
    };
    DB::User().changeItem(MyItemType::Gems, -price, buyTag, {this, paid}, true, {}, true);
}

void CollectLotteryPanel::OnVideoClick() {
    if (_isLotterying || !DBUtils::CheckLoginAndNet() || !manager().IsCanVideoAd() || !CanDraw()) return;
    const auto watched = [this] {
        // Asked again because time has passed during the video: another draw may have begun or the
        // activity may have ended.
        if (_isLotterying || !CanDraw()) return;
        StartLottery();
        LogEvent::ins().Scratch_Lottery("Ad", ScratchType::CollectLottery, 0);
    };
    Ads::rewardShow(ADPlacementReward::CollectLotteryBuy, {this, watched});
}

void CollectLotteryPanel::OnRefreshClick() {
    // A new board during a draw would change the cells under the running cursor, and one during
    // the effect would cut it short.
    if (_isLotterying || _isRefreshCD) return;
    const int price = manager().GetRefreshGemConsume();
    const auto paid = [this, price] {
        ++save().ToDayRefreshCount;
        ForceRefresh();
        LogEvent::ins().Scratch_Refresh(false, ScratchType::CollectLottery, price);
    };
    DB::User().changeItem(MyItemType::Gems, -price, "CollectLotteryRefresh", {this, paid}, true, {}, true);
}

void CollectLotteryPanel::OnRefreshFreeClick() {
    if (_isLotterying || _isRefreshCD || save().ToDayResidueRefreshCount < 1) return;
    // Lowered before ForceRefresh, which sets the refresh buttons anew at its end.
    --save().ToDayResidueRefreshCount;
    ForceRefresh();
    LogEvent::ins().Scratch_Refresh(true, ScratchType::CollectLottery, 0);
}

void CollectLotteryPanel::OnDetailsClick() {
    const cfg_collect_lottery* row = manager().CollectLottery();
    if (!row) return;
    GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(row->tipsBoxImage, row->GetTipsDesList());
}

void CollectLotteryPanel::OnCloseClick() {
    close();
}
