/*
 * Fills the dialog's card views from the store rows of the weekly gift kinds and keeps them
 * current. setup hands out the rows, and InitItem keeps pointers to the store row and its card
 * row, which UpdateView reads at later refreshes. Claiming goes to WeeklyCardManager and taking to
 * StoresMgr; the views are redrawn when OnWeeklyStatusChange arrives over the bus.
 */
#include "offers/weeklycard/screens/WeeklyCardPanel.h"

#include <algorithm>

#include "assets/ResourceLoader.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "offers/StoresMgr.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"

COMPONENT(UIWeeklyCardItem);
COMPONENT(WeeklyCardPanel);

// ---- WeeklyCardPanel

void WeeklyCardPanel::setup() {
    LogEvent::ins().Week_Card_Open();
    closeBtn->onClick.add({this, &WeeklyCardPanel::close});
    size_t index = 0;
    for (const auto& [id, row] : DataCfg::cfbt_storess()) {
        if (std::ranges::find(WeeklyCardManager::ShowTypeList, row.giftType) == WeeklyCardManager::ShowTypeList.end())
            continue;
        // The template fixes the number of views: further matching rows are left out, and views
        // without a row are hidden below.
        if (index >= _cardItems.size()) break;
        _cardItems[index++]->InitItem(row);
    }
    for (size_t i = index; i < _cardItems.size(); ++i) _cardItems[i]->setActive(false);
    EEvent::ins().On(EEventName::OnWeeklyStatusChange, {this, &WeeklyCardPanel::refresh});
}

void WeeklyCardPanel::refresh() {
    for (const Ref<UIWeeklyCardItem>& item : _cardItems) {
        if (item->node()->isActive()) item->UpdateView();
    }
}

void WeeklyCardPanel::onDestroy() {
    EEvent::ins().Off(EEventName::OnWeeklyStatusChange, {this, &WeeklyCardPanel::refresh});
}

// ---- UIWeeklyCardItem

void UIWeeklyCardItem::InitItem(const cfbt_stores& store) {
    // The line is a pattern: it stays hidden itself, and its copies are switched on one by one
    // below.
    extraLine->setActive(false);
    rewardCell->setActive(false);
    cfg = &store;
    cardCfg = WeeklyCardManager::Instance().GetWeeklyCardCfg(store.giftType);
    // Without a card row no click is connected here, and UpdateView returns at once.
    if (!cardCfg) return;
    // Using replace instead of add keeps a repeated InitItem from connecting the click twice.
    buyBtn->onClick.replace({this, &UIWeeklyCardItem::buyClick});
    receiveBtn->onClick.replace({this, &UIWeeklyCardItem::receiveClick});
    for (const std::string& key : cardCfg->GetWeeklyExtraDesList()) {
        if (key.empty()) continue;
        const Ref<Node> line = extraLine->clone(extraContent);
        line->setActive(true);
        LanguageExtend::SetLang(line->get<Text>("ExtraDesLabel"), key);
    }
    UpdateView();
}

void UIWeeklyCardItem::UpdateView() {
    if (!cfg || !cardCfg) return;
    const WeeklyCardManager& cards = WeeklyCardManager::Instance();
    const MyItemType kind = cardCfg->itemType;
    const bool isRunning = cards.IsInForce(kind);
    const bool isClaimable = cards.IsCanReceiveReward(kind);

    ResourceLoader::GetMyItemIcon(cardIcon, kind);
    runningBg->setActive(isRunning);
    idleBg->setActive(!isRunning);
    immediateBlock->setActive(!isRunning);
    buyBtn->node()->parent()->setActive(!isRunning);
    buyBtn->setActive(!isRunning);
    // A running card shows either the claim button or the received mark, never both; an idle one
    // shows neither.
    receiveBtn->setActive(isRunning && isClaimable);
    receivedMark->setActive(isRunning && !isClaimable);
    LanguageExtend::SetLang(nameTxt, cfg->name);
    priceTxt->setText(cfg->price);

    // An idle card previews key 0, the reward of its first day.
    const int day = isRunning ? cards.GetToDayRewardKey(kind) : 0;
    const int dayRewardId = WeeklyCardManager::GetCurrentPeriodDayRewardID(*cardCfg, day);
    if (!DataCfg::cfbt_rewards().find(dayRewardId))
        Log::error("weekly card {} lacks day reward {}", static_cast<int>(kind), dayRewardId);
    showRewards(dayRewardContent, dayRewardId, dayCells);
    if (!DataCfg::cfbt_rewards().find(cardCfg->rewardId)) Log::error("未找到RewardID {0}", cardCfg->rewardId);
    showRewards(immediateContent, cardCfg->rewardId, immediateCells);

    // The old countdown is stopped before a new one starts, or two would write to the same text. A
    // card that has ended gets no new one.
    tw.kill();
    timeBar->setActive(isRunning);
    if (isRunning) tw = GiftPopParts::countdownTo(timeTxt, cards.GetEndTime(kind));
    self().setState("running", isRunning);
}

void UIWeeklyCardItem::showRewards(const Ref<Node>& content, int rewardId, std::vector<Ref<Node>>& cells) {
    // The list is emptied before its old cells are destroyed, so it holds no dead cells when the
    // reward is missing and the method returns early.
    for (const Ref<Node>& cell : std::exchange(cells, {})) cell->destroyNow();
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(rewardId);
    if (!reward) return;
    cells = RewardUtils::setContentShowItems(content, rewardCell, reward->getRewardDatas(false, false, false), true);
}

void UIWeeklyCardItem::buyClick() {
    // The run is checked again at the click, since the card may have started after the button was
    // last drawn.
    if (cfg && !WeeklyCardManager::Instance().IsInForce(cardCfg->itemType)) StoresMgr::TakeEntry(*cfg);
}

void UIWeeklyCardItem::receiveClick() {
    if (!cardCfg) return;
    WeeklyCardManager::Instance().ReceiveToDayReward(cardCfg->itemType);
    // ReceiveToDayReward sends no status event itself, so it is raised here; this dialog and the
    // dot on the entry button follow from it.
    EEvent::ins().Emit(EEventName::OnWeeklyStatusChange);
}
