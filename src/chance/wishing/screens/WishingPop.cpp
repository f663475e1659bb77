#include "chance/wishing/screens/WishingPop.h"

#include <algorithm>
#include <iterator>

#include "activities/entrance/screens/ActivityTipsBox.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/screens/BasePassPop.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "chance/wishing/WishingActivityManager.h"
#include "chance/wishing/screens/WishChoosePop.h"
#include "chance/wishing/screens/WishingGiftPop.h"
#include "config/cf_const.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/chance/Wishing.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/ADPlacement.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "framework/widgets/MyButton.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UIWishingTabItem);
COMPONENT(UIWishLevelItem);
COMPONENT(UIWishRewardBubbleItem);
COMPONENT(WishingPop);

namespace {

PerRun<Ref<WishingPop>> openWindow;

// The window's own pictures held ready while a period runs, and the level whose pool the stage shows among them.
struct PicturesAhead {
    std::vector<std::shared_ptr<const void>> held;
    // The icons of the rewards that its bubbles may show, which change with the choice.
    std::vector<std::shared_ptr<const void>> rewards;
    int level = 0;
    bool withPass = false;
    bool listens = false;
};
PerRun<PicturesAhead> picturesAhead;

// The pass tab is there only while the wishing pass runs.
bool isPassRunning() {
    return BasePass::WishingPass().GetActivityState() == ActivityState::During && BasePass::WishingPass().getCfg();
}

WishingActivityManager& pool() {
    return WishingActivityManager::ins();
}

TeacherManager& teacher() {
    return TeacherManager::ins();
}

// The picture of a level: the first below level 1, the last beyond the list.
std::string pictureOfLevel(const std::vector<std::string>& pictures, int level) {
    if (pictures.empty()) return {};
    return pictures[std::clamp(level - 1, 0, static_cast<int>(pictures.size()) - 1)];
}

// The coins of the day's exchange, read before its count rises, granted and shown. The gems or the ad are spent by
// then, so the coins are owed should they not arrive.
void GetExchangeReward(const std::string& logTag) {
    const int coins = pool().GetCurrentExchangeInfo().GetWishCoinNum;
    RewardPop::tryShowEarned({RewardData().setMyItem(MyItemType::WishingCoin, coins)}, logTag);
}

// The icons of every reward that the fixed pool may draw as the window opens, and of those chosen, as large as the
// bubbles show them: the draw comes with the opening, and its icons would otherwise come a frame or two after it.
std::vector<std::shared_ptr<const void>> holdRewardIcons(const WishingPop& shape) {
    std::vector<std::shared_ptr<const void>> held;
    const auto iconOf = [](const std::vector<Ref<UIWishRewardBubbleItem>>& bubbles) {
        return bubbles.empty() ? nullptr : bubbles.front()->node()->find("productCell/icon");
    };
    const Ref<Node> fixedIcon = iconOf(shape.fixedBubbles());
    const Ref<Node> chosenIcon = iconOf(shape.chosenBubbles());
    if (!fixedIcon || !chosenIcon) return held;
    PicturesOutOfSight pictures("WishingRewards");
    for (const RewardData& reward : pool().FixedRewardsOnOffer()) reward.setIcon(pictures.like(*fixedIcon));
    for (const RewardData& reward : pool().CurrentChooseRewardList()) reward.setIcon(pictures.like(*chosenIcon));
    return pictures.hold();
}

[[maybe_unused]] const bool readied = GUIManager::readiesAhead(nameOf<WishingPop>(), &WishingPop::readyAhead);

}  // namespace

// --- Tabs, level marks and bubbles ---

void UIWishingTabItem::Init(WishingPopTab tabType) {
    _btn = self().getOrAdd<MyButton>();
    _tabType = tabType;
    LanguageExtend::SetLang(_nameLabel, GetTabNameLang(tabType));
    LanguageExtend::SetLang(_nameLabel2, GetTabNameLang(tabType));
}

std::string UIWishingTabItem::GetTabNameLang(WishingPopTab tabType) {
    if (tabType == WishingPopTab::WishingPool) {
        const cfg_wishingPeriods* period = pool().CurrentWishCfg();
        return period ? period->activityName : std::string();
    }
    const cfbt_battlePass* pass = BasePass::WishingPass().getCfg();
    return pass ? pass->name : std::string();
}

void UIWishingTabItem::IsShowSelect(WishingPopTab currentSelectTab) {
    _selectGo->setActive(currentSelectTab == _tabType);
    self().setState("on", currentSelectTab == _tabType);
}

void UIWishLevelItem::Init(int wishLevel, const std::vector<std::string>& _levelSpriteList) {
    _wishLevel = wishLevel;
    _levelImage->setSprite(Resources::sprite(pictureOfLevel(_levelSpriteList, wishLevel)));
    UpdateView();
}

void UIWishLevelItem::UpdateView() {
    const int current = pool().CurrentWishLevel();
    _currentPoint->setActive(current == _wishLevel);
    lockBg->setActive(current < _wishLevel);
    lockImage->setActive(current < _wishLevel);
    self().setState("current", current == _wishLevel);
}

void UIWishRewardBubbleItem::UpdateItem(const std::optional<RewardData>& data, bool isChoose) {
    _data = data;
    _isChoose = isChoose;
    _chooseButton->onClick.clear();
    _chooseButton->onClick.add({this, &UIWishRewardBubbleItem::OnChooseClick});
    _chooseButton->setActive(!data && isChoose);
    if (data) {
        RewardUtils::SetProductInfo(productCell, *data, false, {}, {}, true);
    } else {
        productCell->setActive(false);
    }
}

void UIWishRewardBubbleItem::OnChooseClick() {
    teacher().finishSpecial(TeacherType::Special_WishChooseClick);
    GUIManager::addPop<WishChoosePop>();
}

// --- The window ---

// While a period runs the window is a tap away: over home from its entrance, over the board when the pass's news brings
// it. Its panel rises faint and could take its pictures a frame or two after the tap, but they would be decoded beside
// the rasteriser as it draws the panel and its shade, and the pool's own pictures are the same at each opening: they
// are held ready on the pages until the period ends. The rewards in its bubbles, drawn by lot as it opens, still come
// with it.
void WishingPop::readyAhead() {
    PicturesAhead& ahead = *picturesAhead;
    if (!std::exchange(ahead.listens, true)) {
        pool().NewActivityStart.add(&WishingPop::readyAhead);
        BasePass::WishingPass().NewActivityStart.add(&WishingPop::readyAhead);
        EEvent::ins().On(EEventName::OnWishActivityEnd, [] {
            picturesAhead->held.clear();
            picturesAhead->rewards.clear();
        });
    }
    WishingActivityManager& manager = pool();
    if (!manager.JudgeDuring()) {
        ahead.rewards.clear();
        return ahead.held.clear();
    }
    // The choice of rewards opens from its bubbles.
    if (const Ref<BaseLayer> layer = GUIManager::sceneLayer()) WishChoosePop::readIconsAhead(layer->node());
    const TemplatePtr screen = GUIManager::Load(nameOf<WishingPop>());
    const Ref<WishingPop> shape = screen ? screen->prototype().get<WishingPop>() : nullptr;
    if (!shape) return;
    ahead.rewards = holdRewardIcons(*shape);
    const bool passRuns = isPassRunning();
    if (!ahead.held.empty() && ahead.level == manager.CurrentWishLevel() && ahead.withPass == passRuns) return;
    ahead.held = Ahead::holdPictures(*screen);
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(ahead.held));
    // The mark of the current level, whose frame its state draws thicker, on a copy out of sight.
    if (!shape->_wishLevelItemList.empty()) {
        const Ref<Node> aside = Node::create("WishingMarkAhead");
        aside->setActive(false);
        shape->_wishLevelItemList.front()->node()->clone(aside)->setState("current");
        std::ranges::move(Ahead::holdShapes(aside), std::back_inserter(ahead.held));
        aside->destroy();
    }
    // What shows only as the window's case says: the ad's button in the exchange's place, the lock of a level not
    // reached and the shine of a full meter.
    for (const Ref<Node>& part : {shape->_wishCoinExchangeGo, shape->_wishingContent})
        std::ranges::move(Ahead::holdPictures(part), std::back_inserter(ahead.held));
    ahead.level = manager.CurrentWishLevel();
    // The template's stage and cost show the first level's pool and the ticket; all levels' pools share one size, as
    // the icons of the coin and the ticket do.
    const auto holdAs = [&ahead](const SpritePtr& picture, const Image& shownIn) {
        if (const std::optional<Vec2> size = shownIn.sizeDrawnAhead())
            ahead.held.push_back(Ahead::holdPicture(picture, *size));
    };
    holdAs(Resources::sprite(pictureOfLevel(shape->_wishLevelSpriteList, ahead.level)), *shape->_wishLevelPoolBg);
    for (const MyItemType kind : {MyItemType::WishingTicket, MyItemType::WishingCoin})
        holdAs(ResourceLoader::GetMyItemIcon(std::string(enumName(kind))), *shape->_wishNeedImage);
    // The wish button greyed too, with its cost's icons, as it stands while no wish can be paid.
    const Ref<Image> wishButton = shape->_wishButton->node()->get<Image>();
    if (const std::optional<Vec2> size = wishButton ? wishButton->sizeDrawnAhead() : std::nullopt)
        ahead.held.push_back(Ahead::holdPicture(wishButton->sprite(), *size, true));
    if (const std::optional<Vec2> size = shape->_wishNeedImage->sizeDrawnAhead()) {
        for (const MyItemType kind : {MyItemType::WishingTicket, MyItemType::WishingCoin})
            ahead.held.push_back(
                Ahead::holdPicture(ResourceLoader::GetMyItemIcon(std::string(enumName(kind))), *size, true));
    }

    // The pass's tab, and the banner that the pass's row names, which its tab shows about as large as it is.
    ahead.withPass = passRuns;
    if (!passRuns) return;
    std::ranges::move(Ahead::holdPictures(shape->_passPop), std::back_inserter(ahead.held));
    const cfbt_battlePass* pass = BasePass::WishingPass().getCfg();
    if (const SpritePtr banner = pass && !pass->icon.empty() ? TextureLoader::ins().decodeAhead(pass->icon) : nullptr)
        ahead.held.push_back(Ahead::holdPicture(banner, banner->nativeSize()));
}

Ref<WishingPop> WishingPop::Ins() {
    const Ref<WishingPop> window = *openWindow;
    return window && !window->node()->isDoomed() ? window : nullptr;
}

void WishingPop::setup() {
    *openWindow = this;
    // A reward that a wish could not pay before is paid now, if the server is back.
    OwedRewards::ins().resume();
    pool().FillRewardList(true);

    _tabItem->setActive(false);
    _closeBtn->onClick.add({this, &WishingPop::close});
    _detailsBtn->onClick.add({this, &WishingPop::OnDetailsClick});
    _wishGiftBtn->onClick.add({this, &WishingPop::OnWishGiftClick});
    _exchangeButton->onClick.add({this, &WishingPop::OnExchangeClick});
    _adExchangeButton->onClick.add({this, &WishingPop::OnAdExchangeClick});
    _wishCoinTrans->onClick.add({this, &WishingPop::onCoinDesClick});
    _wishValueTrans->onClick.add({this, &WishingPop::onValueDesClick});
    _wishButton->onClick.add({this, &WishingPop::OnWishingClick});

    if (teacher().finishSpecial(TeacherType::Special_WishCoinDes))
        teacher().finishSpecial(TeacherType::Special_WishValueDes);
    if (teacher().finishSpecial(TeacherType::Special_WishValueDes)) {
        teacher().finishSpecial(TeacherType::Special_WishChooseClick);
    }
    if (teacher().IsFinishedGuide(TeacherType::Special_WishValueDes)) CheckChooseButtonGuide();

    EEvent::ins().On(EEventName::OnWishingRewardListChange, {this, &WishingPop::refreshView});
    DB::User().onChangeItemAdd({this, &WishingPop::onChangeItem});

    for (size_t i = 0; i < _wishLevelItemList.size(); ++i) {
        _wishLevelItemList[i]->Init(static_cast<int>(i) + 1, _wishLevelSpriteList);
    }
    twTime = GUtils::CDTimer(_countDownLabel, pool().GetActivityEndTime() + 1, {this, &WishingPop::onCountDownEnd});
    ++DB::Wishing().TotalWishingChooseOpenCount;

    // The opener chose the tab before this ran, and the fixed pool has been drawn anew since.
    if (!hasTabs) OpenWishingPanel();
    _RefreshView();
}

void WishingPop::onDestroy() {
    twTime.kill();
    EEvent::ins().Off(EEventName::OnWishingRewardListChange, {this, &WishingPop::refreshView});
    DB::User().onChangeItemRemove({this, &WishingPop::onChangeItem});
    if (*openWindow == Ref<WishingPop>(this)) *openWindow = nullptr;
    // A wish may have raised the pool's level.
    Ahead::add(&WishingPop::readyAhead);
    BasePop::onDestroy();
}

void WishingPop::onCountDownEnd() {
    twTime = {};
    close();
    ActivityState state = ActivityState::NoStart;
    pool().tryPop(state, false, {});
}

void WishingPop::onCoinDesClick() {
    teacher().finishSpecial(TeacherType::Special_WishCoinDes);
    teacher().checkSpecial(TeacherType::Special_WishValueDes, _wishValueTrans->node());
}

void WishingPop::onValueDesClick() {
    teacher().finishSpecial(TeacherType::Special_WishValueDes);
    CheckChooseButtonGuide();
}

void WishingPop::CreateTabList() {
    if (hasTabs) return;
    hasTabs = true;
    const bool passRuns = isPassRunning();
    for (const WishingPopTab type : enumValues<WishingPopTab>()) {
        const Ref<Node> copy = _tabItem->clone(_tabParent);
        copy->setActive(true);
        const Ref<UIWishingTabItem> tab = copy->get<UIWishingTabItem>();
        tab->Init(type);
        tab->Button()->onClick.add({this, [this, type] { onTabClick(type); }});
        tabsList[type] = tab;
        if (type == WishingPopTab::WishingPass && !passRuns) copy->setActive(false);
    }
}

void WishingPop::onTabClick(WishingPopTab type) {
    if (type == _currentOpenTab) return;
    SetSelectTab(type);
    if (type == WishingPopTab::WishingPool) teacher().finishSpecial(TeacherType::Special_WishTabClick);
    if (teacher().IsFinishedGuide(TeacherType::Special_WishTabClick)) {
        teacher().checkSpecial(TeacherType::Special_WishCoinDes, _wishCoinTrans->node());
    }
}

void WishingPop::SetSelectTab(WishingPopTab selectTab) {
    if (selectTab == WishingPopTab::WishingPass && !isPassRunning()) selectTab = WishingPopTab::WishingPool;
    _currentOpenTab = selectTab;
    for (const auto& [type, tab] : tabsList) tab->IsShowSelect(selectTab);
    LogEvent::ins().WishingPool_Open(selectTab);
    _RefreshView();
}

Ref<Node> WishingPop::GetTabButtonClick(WishingPopTab tabType) const {
    const auto tab = tabsList.find(tabType);
    return tab == tabsList.end() ? nullptr : tab->second->node();
}

void WishingPop::OpenWishingPanel() {
    CreateTabList();
    SetSelectTab(WishingPopTab::WishingPool);
}

void WishingPop::OpenWishingPass() {
    CreateTabList();
    SetSelectTab(WishingPopTab::WishingPass);
}

// --- Drawing ---

void WishingPop::_RefreshView() {
    const bool isPool = _currentOpenTab == WishingPopTab::WishingPool;
    _wishingContent->setActive(isPool);
    _wishCoinExchangeGo->setActive(isPool);
    // The pass's view closes itself when the pass is not running.
    if (_passPop) _passPop->setActive(!isPool);
    if (!isPool) {
        const Ref<WishingPassPop> pass = _passPop ? _passPop->get<WishingPassPop>() : nullptr;
        if (pass && isPassRunning()) {
            BasePass& wishingPass = BasePass::WishingPass();
            pass->show(wishingPass, wishingPass.CfgLevels());
            pass->RefreshView();
        }
        return;
    }

    WishingActivityManager& manager = pool();
    manager.RefreshCurrentLevel();
    manager.FillRewardList(false);
    _wishLevelPoolBg->setSprite(Resources::sprite(pictureOfLevel(_wishLevelSpriteList, manager.CurrentWishLevel())));
    _RefreshWishValue();
    _RefreshWishingButtonStatus();
    CheckWishButtonGuide();
    _RefreshLevelItem();
    _RefreshExchangeBar();
    _RefreshRewardBubbleList();
}

void WishingPop::_RefreshWishValue() {
    const WishingActivityManager& manager = pool();
    _wishValueProgress->setFillAmount(std::clamp(manager.GetWishValueProgress(), 0.f, 1.f));
    if (_wishValueProgressLabel) {
        _wishValueProgressLabel->setText(
            fmt::format("{}/{}", DB::User().getItem(MyItemType::WishingValue), manager.GetCurrentFullWishingValue()));
    }
    _wishingFullAnim->setActive(manager.IsWishingValueFull());
}

void WishingPop::_RefreshWishingButtonStatus() {
    const WishingActivityManager& manager = pool();
    const bool canTicket = manager.IsCanUseWishingTicket();
    _wishButton->setInteractable(canTicket || manager.IsCanUseWishingCoin());
    const int cost = manager.GetCurrentWishingNeedCoin();
    _wishNeedImage->node()->setActive(false);
    const Ref<Node> label = _wishButtonDesLabel->node();
    if (cost != 0) {
        _wishNeedImage->node()->setActive(true);
        if (canTicket) {
            ResourceLoader::GetMyItemIcon(_wishNeedImage, MyItemType::WishingTicket);
            _wishButtonDesLabel->setText(fmt::format("x{}", cf_const::values().wishTicketConsume));
        } else {
            ResourceLoader::GetMyItemIcon(_wishNeedImage, MyItemType::WishingCoin);
            _wishButtonDesLabel->setText(fmt::format("x{}", cost));
        }
        label->setLocalPosition({costTextX, label->localPosition().y});
    } else {
        LanguageExtend::SetLang(_wishButtonDesLabel, "lang100114");
        label->setLocalPosition({0, label->localPosition().y});
    }
    label->setLocalZ(0);
}

// The guide to the wish button waits until a wish can be paid: pointing at a button that cannot be pressed would
// hold the player behind the guide.
void WishingPop::CheckWishButtonGuide() {
    if (!teacher().IsFinishedGuide(TeacherType::Special_WishChooseConfirm) || !_wishButton->isInteractable()) return;
    teacher().checkSpecial(TeacherType::Special_WishClick, _wishButton->node());
}

void WishingPop::_RefreshLevelItem() {
    for (const Ref<UIWishLevelItem>& item : _wishLevelItemList) item->UpdateView();
}

void WishingPop::_RefreshExchangeBar() {
    const WishingActivityManager& manager = pool();
    const bool adReady = Ads::IsCanShowRewardAd(ADPlacementReward::AdExchangeWishCoin);
    const cfg_wishingPeriods* period = manager.CurrentWishCfg();
    const WishExchangeInfo offer = manager.GetCurrentExchangeInfo();
    // An offer that gives no coins is none.
    const bool hasOffer = offer.GetWishCoinNum > 0;
    _exchangeButton->setInteractable(hasOffer && period &&
                                     DB::Wishing().TodayGemsExchangeCount < period->dayMaxExchangeNum);
    _adExchangeButton->setInteractable(hasOffer);
    _exchangeButton->node()->setActive(!adReady);
    _adExchangeButton->node()->setActive(adReady);
    _exchangeGetWishCoinLabel->setText(fmt::format("x{}", offer.GetWishCoinNum));
    _exchangeConsumeLabel->setText(std::to_string(offer.ConsumeGemsNum));
}

void WishingPop::_RefreshRewardBubbleList() {
    const WishingActivityManager& manager = pool();
    const std::vector<RewardData>& fixed = manager.CurrentCacheFixedRewardList();
    for (const Ref<UIWishRewardBubbleItem>& bubble : _fixedBubbleList) bubble->node()->setActive(false);
    for (size_t i = 0; i < std::min(fixed.size(), _fixedBubbleList.size()); ++i) {
        _fixedBubbleList[i]->node()->setActive(true);
        _fixedBubbleList[i]->UpdateItem(fixed[i], false);
    }

    const std::vector<RewardData>& chosen = manager.CurrentChooseRewardList();
    const auto slots =
        std::min<size_t>(std::max(cf_const::values().wishChooseRewardCount, 0), _chooseBubbleList.size());
    for (const Ref<UIWishRewardBubbleItem>& bubble : _chooseBubbleList) bubble->node()->setActive(false);
    for (size_t j = 0; j < slots; ++j) {
        _chooseBubbleList[j]->node()->setActive(true);
        _chooseBubbleList[j]->UpdateItem(j < chosen.size() ? std::optional(chosen[j]) : std::nullopt, true);
    }
}

void WishingPop::CheckChooseButtonGuide() {
    Ref<UIWishRewardBubbleItem> last;
    for (const Ref<UIWishRewardBubbleItem>& bubble : _chooseBubbleList) {
        if (bubble->IsChoose()) last = bubble;
    }
    if (last) teacher().checkSpecial(TeacherType::Special_WishChooseClick, last->ChooseButton()->node());
}

void WishingPop::onChangeItem(MyItemType _tp, int, int, const std::string&) {
    if (_currentOpenTab != WishingPopTab::WishingPool) return;
    if (_tp == MyItemType::WishingCoin || _tp == MyItemType::WishingTicket) {
        _RefreshWishingButtonStatus();
        CheckWishButtonGuide();
    }
    if (_tp == MyItemType::WishingValue) _RefreshWishValue();
}

// --- Handlers ---

void WishingPop::OnWishingClick() {
    teacher().finishSpecial(TeacherType::Special_WishClick);
    if (!DBUtils::CheckLoginAndNet()) return;
    if (!pool().IsChooseRewardReady()) return StoryTip::show(0, "lang100077");

    // The continuations need only the manager: the window may be gone when the payment is settled.
    const auto payWithCoins = [] {
        WishingActivityManager& manager = WishingActivityManager::ins();
        DB::User().changeItem(
            MyItemType::WishingCoin, -manager.GetCurrentWishingNeedCoin(), "UseCoinWish",
            [] { WishingActivityManager::ins().TriggerWishing(false); }, true, {}, true);
    };
    DB::User().changeItem(
        MyItemType::WishingTicket, -cf_const::values().wishTicketConsume, "UseTicketWish",
        [] { WishingActivityManager::ins().TriggerWishing(true); }, true, payWithCoins, true);
}

void WishingPop::OnDetailsClick() {
    const cfg_wishingPeriods* period = pool().CurrentWishCfg();
    if (period) GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(period->tipsBoxImage, period->GetTipsDesList());
}

void WishingPop::OnWishGiftClick() {
    GUIManager::addPop<WishingGiftPop>();
}

void WishingPop::OnExchangeClick() {
    const WishExchangeInfo offer = pool().GetCurrentExchangeInfo();
    const cfg_wishingPeriods* period = pool().CurrentWishCfg();
    // The bar may be older than the day's count: the count decides, not the button.
    if (offer.GetWishCoinNum <= 0 || !period || DB::Wishing().TodayGemsExchangeCount >= period->dayMaxExchangeNum) {
        return _RefreshExchangeBar();
    }
    DB::User().changeItem(
        MyItemType::Gems, -offer.ConsumeGemsNum, "GemsExchangeWishCoin",
        [] {
            GetExchangeReward("GemsExchangeWishCoin");
            ++DB::Wishing().TodayGemsExchangeCount;
            if (const Ref<WishingPop> window = Ins()) window->_RefreshExchangeBar();
        },
        true, {}, true);
}

void WishingPop::OnAdExchangeClick() {
    // Showing an ad does not ask for the day's allowance, and the bar may have been drawn before another feature's ad
    // used the last of it.
    if (!Ads::IsCanShowRewardAd(ADPlacementReward::AdExchangeWishCoin) ||
        pool().GetCurrentExchangeInfo().GetWishCoinNum <= 0) {
        return _RefreshExchangeBar();
    }
    Ads::rewardShow(ADPlacementReward::AdExchangeWishCoin, [] {
        GetExchangeReward("AdExchangeWishCoin");
        if (const Ref<WishingPop> window = Ins()) window->_RefreshExchangeBar();
    });
}
