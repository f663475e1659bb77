/*
 * Shows the branch gift as a pop-up with the list of its tasks and as a banner, both drawing their
 * rewards through the same strip of cells. The views keep no progress of their own: they read
 * GiftBranchManager and redraw after a collect or a purchase. A purchase is only started by a tap,
 * and its result comes back through the event IapBuyCallBack, to which the pop-up and the banner
 * listen until they are destroyed. Collecting goes through ReceivedReward, which checks again that
 * the task is complete and not yet collected.
 */
#include "offers/branch/screens/GiftBranchPop.h"

#include "assets/ResourceLoader.h"
#include "board/live/GBattle.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "economy/store/StoreUtils.h"
#include "enums/IapGiftType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/widgets/MyButton.h"
#include "offers/StoresMgr.h"
#include "offers/branch/GiftBranchManager.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GiftBranchRewardItems);
COMPONENT(GiftBranchItem);
COMPONENT(GiftBranchPop);
COMPONENT(GiftBranchBanner);

namespace {

// Copies the task pointers in table order. An entry without tasks gives an empty list, so callers
// can loop without a null check.
std::vector<const cf_giftBranchReward*> tasksOf(int storeId) {
    std::vector<const cf_giftBranchReward*> list;
    if (const auto* tasks = GiftBranchManager::ins().GetGiftBranchRewardsConfigsByStoreId(storeId)) {
        for (const auto& [index, task] : *tasks) list.push_back(task);
    }
    return list;
}

}  // namespace

// ---- GiftBranchRewardItems

void GiftBranchRewardItems::onCreate() {
    // The cell is a template: it stays hidden, and show activates each clone.
    _rewardItemCell->setActive(false);
}

void GiftBranchRewardItems::ShowRewardItems(int rewardId) {
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(rewardId);
    // An unknown id leaves the strip as it was.
    if (!reward) return;
    _rewards = reward->getRewardDatas(false, false, false);
    show();
}

void GiftBranchRewardItems::ShowRewardItems(const std::vector<int>& rewardIds) {
    // The whole gift: equal kinds add up into one cell.
    _rewards.clear();
    for (const int id : rewardIds) {
        const cfbt_reward* reward = DataCfg::cfbt_rewards().find(id);
        if (!reward) continue;
        for (const RewardData& entry : reward->getRewardDatas(false, false, false)) {
            // Two rewards of the same kind with counts 20 and 30 become one cell of 50. Where the
            // count is itself an id, the entries stay apart, since the sum of two ids would be a
            // different id.
            const auto same = std::ranges::find_if(_rewards, [&](const RewardData& listed) {
                return listed.type == entry.type && listed.itemType == entry.itemType && listed.id == entry.id &&
                       !listed.countIsId();
            });
            if (same == _rewards.end()) {
                _rewards.push_back(entry);
            } else {
                same->count += entry.count;
            }
        }
    }
    show();
}

void GiftBranchRewardItems::show() {
    // The exchange empties the list before the old cells go, so it holds no destroyed nodes. They
    // are destroyed at once to be gone before the new cells are added and the width is read.
    for (const Ref<Node>& cell : std::exchange(cells, {})) cell->destroyNow();
    for (const RewardData& reward : _rewards) {
        const Ref<Node> cell = _rewardItemCell->clone(_rewardItemParent);
        cell->setActive(true);
        reward.setIconAndNum(cell->get<Image>("Icon"), cell->get<Text>("Count"));
        cells.push_back(cell);
    }
    if (!cells.empty()) {
        // The last cell has no neighbour to join, so three rewards show two plus signs.
        if (const Ref<Node> plus = cells.back()->find("Plus")) plus->setActive(false);
    }
    // A long list shrinks to the room that the strip has, rather than running out of its card.
    const float needed = _rewardItemParent->width();
    const float room = self().width();
    // With the pivot on the left edge, the strip shrinks towards its start. A needed width of 600
    // in a room of 450 gives a scale of 0.75, while 300 in 450 stays at 1, as the strip is never
    // enlarged.
    _rewardItemParent->setPivot({0, 0.5f});
    _rewardItemParent->setScale(needed > room && needed > 0 ? room / needed : 1.f);
}

// ---- GiftBranchItem

void GiftBranchItem::onCreate() {
    // Both buttons lead to receive, which checks completion itself, so a tap on the button of an
    // unfinished task does nothing.
    _buttonReceive->onClick.add({this, &GiftBranchItem::receive});
    _buttonCantReceived->onClick.add({this, &GiftBranchItem::receive});
}

void GiftBranchItem::Init(const cf_giftBranchReward& task) {
    _giftBranchRewardConfig = &task;
    _imageIcon->setSprite(ResourceLoader::GetGiftBranchTaskIcon(task.Icon));
    int kind = 0;
    int needed = 0;
    if (GiftBranchManager::parseCondition(task, kind, needed)) {
        // Progress is capped at the goal: 7 orders done for a goal of 5 show as 5/5.
        const int done = std::min(GiftBranchManager::ins().GetCompletedCount(task.battleType, kind), needed);
        LanguageExtend::SetLang(_textDesc, task.describe, fmt::format("{0}/{1}", done, needed));
    } else {
        // A condition that cannot be parsed has no progress to show, and IsCompletedByTaskIndex is
        // false for such a task too.
        _textDesc->setText("");
    }
    _rewardItems->ShowRewardItems(task.rewardId);
    UpdateState();
}

// Exactly one of the three nodes is shown, and being collected wins over being complete. This
// matters because a collected task normally still counts as complete until the gift is reset.
void GiftBranchItem::UpdateState() {
    if (!_giftBranchRewardConfig) return;
    const GiftBranchManager& branch = GiftBranchManager::ins();
    const bool isReceived = branch.IsReceived(*_giftBranchRewardConfig);
    const bool isCompleted = branch.IsCompletedByTaskIndex(_giftBranchRewardConfig);
    _imageReceived->setActive(isReceived);
    _buttonReceive->setActive(!isReceived && isCompleted);
    _buttonCantReceived->setActive(!isReceived && !isCompleted);
}

void GiftBranchItem::receive() {
    if (!_giftBranchRewardConfig || !GiftBranchManager::ins().IsCompletedByTaskIndex(_giftBranchRewardConfig)) return;
    GiftBranchManager::ins().ReceivedReward(*_giftBranchRewardConfig, "Scenes");
    // Collecting grants rewards and can raise news that other code acts on, so the item is redrawn
    // only if it is still running.
    if (isRunning()) UpdateState();
}

// ---- GiftBranchPop

void GiftBranchPop::setup() {
    // The content depends on cfgStore, which show fills in, so show has to run before this.
    GiftPopBase::setup();
    _itemCell->setActive(false);
    _buttonBuy->onClick.add({this, &GiftBranchPop::buyClick});
    _buttonClose->onClick.add({this, &GiftBranchPop::close});
    // Registered before the early return, so that the removal in onDestroy has its counterpart on
    // both paths. buyFinish ignores events while there is no store row.
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GiftBranchPop::buyFinish});
    if (!cfgStore) {
        _buttonBuy->setActive(false);
        _imageBought->setActive(false);
        return;
    }
    LanguageExtend::SetLang(_textName, cfgStore->name);
    GiftPopParts::showDiscount(_textDiscount, *cfgStore, "GiftBranch_Discount");
    _giftBranchRewardConfigs = tasksOf(cfgStore->id);
    SetTotalRewardEnergy();
    UpdateBuyState();
    UpdateItems();
}

void GiftBranchPop::show(const cf_gift& giftCfg, std::shared_ptr<GiftData> giftData, int extraProduct) {
    // keep comes first because the following lines read cfg.
    keep(giftCfg, std::move(giftData), extraProduct);
    cfgStore = DataCfg::cfbt_storess().find(cfg->storeId);
    if (!cfgStore) return Log::error("no this cfbt_storess id: {}", cfg->storeId);
    LogEvent::ins().Gift_Show(std::to_string(cfg->storeId));
}

// Adds up the energy over all tasks, collected ones included, so the total does not fall as the
// player progresses. Rewards of 20 energy, 30 energy and no energy show 50.
void GiftBranchPop::SetTotalRewardEnergy() {
    _totalRewardEnergy = 0;
    for (const cf_giftBranchReward* task : _giftBranchRewardConfigs) {
        const cfbt_reward* reward = DataCfg::cfbt_rewards().find(task->rewardId);
        if (!reward) continue;
        for (const RewardData& entry : reward->getRewardDatas(false, false, false)) {
            if (entry.type == RewardType::MyItem && entry.itemType == MyItemType::Energy) {
                _totalRewardEnergy += entry.count;
                // One energy entry is counted for each reward, the first in its list.
                break;
            }
        }
    }
    _textTotalRewardEnergy->setText(fmt::format("{0}", _totalRewardEnergy));
}

void GiftBranchPop::UpdateBuyState() {
    const bool isBought = GiftBranchManager::ins().IsBought();
    _imageBought->setActive(isBought);
    _buttonBuy->setActive(!isBought);
    // SetPrice dereferences cfgStore, so both callers of UpdateBuyState make sure first that the
    // row exists.
    if (!isBought) SetPrice();
}

void GiftBranchPop::SetPrice() {
    if (GiftBranchManager::ins().IsBought()) return;
    _textPrice->setText(priceText(*cfgStore));
}

// Rebuilds the whole list from the hidden template. After a purchase this is how the items pick up
// the new state, since they do not listen to the event themselves.
void GiftBranchPop::UpdateItems() {
    for (const Ref<Node>& cell : std::exchange(cells, {})) cell->destroyNow();
    for (const cf_giftBranchReward* task : _giftBranchRewardConfigs) {
        const Ref<Node> cell = _itemCell->clone(_itemPrarent);
        cell->setActive(true);
        cell->get<GiftBranchItem>()->Init(*task);
        cells.push_back(cell);
    }
}

void GiftBranchPop::buyClick() {
    if (!cfgStore || GiftBranchManager::ins().IsBought()) return;
    LogEvent::ins().Branch_Gift_Click(cfgStore->id, "Scenes");
    // Nothing is redrawn here, because the rewards may still wait for the server. buyFinish does
    // it when the event reports success.
    takeEntry(*cfgStore);
}

void GiftBranchPop::buyFinish(bool succ, const cfbt_stores* row) {
    // The event is raised for every kind of store entry, so failed takes and rows that are not
    // branch gifts are filtered out.
    if (!succ || !row || row->giftType != IapGiftType::Branch || !cfgStore) return;
    UpdateBuyState();
    UpdateItems();
}

void GiftBranchPop::onDestroy() {
    GiftPopBase::onDestroy();
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &GiftBranchPop::buyFinish});
}

// ---- GiftBranchBanner

void GiftBranchBanner::start() {
    _buttonReceive->onClick.add({this, &GiftBranchBanner::receiveClick});
    _buttonActivate->onClick.add({this, &GiftBranchBanner::activateClick});
    _buttonGo->onClick.add({this, &GiftBranchBanner::goClick});
    // Registered before the checks that may hide the banner, so that onDestroy removes it on each
    // path. A banner without a gift ignores the event because _giftConfig is null.
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GiftBranchBanner::buyFinish});
    if (!GiftBranchManager::ins().IsUnlocked()) return self().setActive(false);
    const std::shared_ptr<GiftData> offer =
        GiftManager::ins().GetConditionGiftData(GiftGearType::ConditionBranch, true);
    _giftConfig = offer ? DataCfg::cf_gifts().find(offer->id) : nullptr;
    // UpdateButtonState fetches the store row with at, so a gift whose row is missing must be
    // turned away here.
    if (!_giftConfig || !DataCfg::cfbt_storess().find(_giftConfig->storeId)) return self().setActive(false);
    UpdateButtonState();
}

void GiftBranchBanner::UpdateButtonState() {
    if (!_giftConfig) return;
    const GiftBranchManager& branch = GiftBranchManager::ins();
    const bool isBought = branch.IsBought();
    _buttonActivate->setActive(!isBought);
    _textDesc->setActive(false);
    const cfbt_stores& store = DataCfg::cfbt_storess().at(_giftConfig->storeId);
    if (_textPrice) _textPrice->setText(StoreUtils::priceText(store));
    if (isBought) {
        // The call writes the task into the field that receiveClick and goClick act on, also when
        // it returns false. If it leaves null there, the Go button is hidden and the card keeps
        // its icon and rewards.
        const bool isCompleted = branch.GetOneCompletedConfig(branch.GiftBranchStoreId(), _giftBranchRewardConfig);
        _buttonReceive->setActive(isCompleted);
        _buttonGo->setActive(!isCompleted && _giftBranchRewardConfig);
        if (_giftBranchRewardConfig) {
            _imageIcon->setSprite(ResourceLoader::GetGiftBranchTaskIcon(_giftBranchRewardConfig->Icon));
            _rewardItems->ShowRewardItems(_giftBranchRewardConfig->rewardId);
        }
        return;
    }
    // Before the purchase there is no task to act on, and null makes receiveClick and goClick
    // return at once.
    _giftBranchRewardConfig = nullptr;
    _buttonReceive->setActive(false);
    _buttonGo->setActive(false);
    std::vector<int> rewardIds;
    // The offer shows the reward of the entry itself together with those of all its tasks, added
    // up by kind. An id of 0 stands for no reward and is left out.
    if (store.rewardId != 0) rewardIds.push_back(store.rewardId);
    for (const cf_giftBranchReward* task : tasksOf(store.id)) rewardIds.push_back(task->rewardId);
    _rewardItems->ShowRewardItems(rewardIds);
}

void GiftBranchBanner::receiveClick() {
    if (!_giftBranchRewardConfig) return;
    GiftBranchManager::ins().ReceivedReward(*_giftBranchRewardConfig, "Portal");
    if (!isRunning()) return;
    // Collecting the last task resets the stored entry, so IsBought turning false is how the
    // banner learns that the gift is over.
    if (!GiftBranchManager::ins().IsBought()) {
        // Every task was collected: the next offer is made now.
        const std::shared_ptr<GiftData> offer =
            GiftManager::ins().GetConditionGiftData(GiftGearType::ConditionBranch, true);
        _giftConfig = offer ? DataCfg::cf_gifts().find(offer->id) : nullptr;
        if (!_giftConfig || !DataCfg::cfbt_storess().find(_giftConfig->storeId)) return self().setActive(false);
    }
    UpdateButtonState();
}

void GiftBranchBanner::activateClick() {
    if (!_giftConfig) return;
    const cfbt_stores* store = DataCfg::cfbt_storess().find(_giftConfig->storeId);
    if (!store) return;
    LogEvent::ins().Branch_Gift_Click(store->id, "Portal");
    // The gift manager is told before the take, since the event may be raised before TakeEntry
    // returns.
    GiftManager::ins().dialogTakes(_giftConfig->id, store->id);
    StoresMgr::TakeEntry(*store);
}

void GiftBranchBanner::goClick() {
    if (!_giftBranchRewardConfig) return;
    const BattleType board = _giftBranchRewardConfig->battleType;
    // The jump works only for a board that the player has already joined.
    if (!DB::BattleArea().HasJoinBattles.Contains(board)) return;
    GUIManager::findRemovePop<BattleAreaChoose>();
    GUIManager::findRemovePop<TeacherPanel>();
    // If the wanted board is already running, closing the pop-ups is enough, and it is not started
    // a second time.
    if (GBattle::activeType() != board || !GBattle::ActiveBattle()) GBattle::init(board, BaseScene::canvasTrans());
}

void GiftBranchBanner::buyFinish(bool succ, const cfbt_stores* row) {
    if (!succ || !row || row->giftType != IapGiftType::Branch || !_giftConfig) return;
    // The banner switches to its bought state first, and only then is the pop-up asked for.
    UpdateButtonState();
    GiftManager::ins().TryPopBranchGift(true);
}

void GiftBranchBanner::onDestroy() {
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &GiftBranchBanner::buyFinish});
}
