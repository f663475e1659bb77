/*
 * Runs the window in which the player fills a configured number of slots with rewards for the
 * wishing pool. On opening, it builds the slots, has the manager draw the choosable rewards, and
 * lays them out as groups, tabs and cells. A tapped cell that is unlocked raises
 * OnWishChooseClick, and the window puts that cell into a slot or takes it out again, then redraws
 * the slots and the confirm button. Confirming hands the picks to the manager. Unlocked cells also
 * enter a shared list that the tutorial steps walk, and that list has to be emptied before the
 * cells are rebuilt.
 */
#include "chance/wishing/screens/WishChoosePop.h"

#include <cmath>

#include "assets/catalogue/AbLoadManager.h"
#include "chance/wishing/WishingActivityManager.h"
#include "config/cf_const.h"
#include "economy/rewards/RewardUtils.h"
#include "enums/MyItemType.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Format.h"
#include "platform/core/PerRun.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(UIWishChooseRewardItem);
COMPONENT(UIWishShowChooseItem);
COMPONENT(UIWishChooseTabItem);
COMPONENT(UIWishGroupChooseItem);
COMPONENT(WishChooseScrollVH);
COMPONENT(WishChooseScroll);
COMPONENT(WishChoosePop);

namespace {

// UpdateItem appends to this without looking for repeats, and init clears it.
PerRun<std::vector<Ref<UIWishChooseRewardItem>>> choosable;

TeacherManager& teacher() {
    return TeacherManager::ins();
}

int poolLevel() {
    return WishingActivityManager::ins().CurrentWishLevel();
}

// The colours of levels 1, 2, and 3 and above.
void showLevelColours(Node& node, int level, bool isLocked) {
    // Level 5 shows the colours of level 3, and level 0 those of level 1. Each state is set on or
    // off on every call, so nothing of an earlier look remains on the node.
    const int band = std::clamp(level, 1, 3);
    for (int each = 1; each <= 3; ++each) node.setState(fmt::format("level{}", each), !isLocked && each == band);
    node.setState("locked", isLocked);
}

// The blocks in order of the first appearance of their key, keeping their order within a key.
template <class Key>
std::vector<std::vector<const WishChooseData*>> groupedBy(const std::vector<const WishChooseData*>& blocks, Key key) {
    // Holds pointers to the caller's blocks and not copies, so those blocks have to outlive the
    // result.
    OrderedMap<int, std::vector<const WishChooseData*>> groups;
    for (const WishChooseData* block : blocks) {
        if (auto* group = groups.find(key(*block))) {
            group->push_back(block);
        } else {
            groups.set(key(*block), {block});
        }
    }
    std::vector<std::vector<const WishChooseData*>> result;
    for (auto& [id, group] : groups) result.push_back(std::move(group));
    return result;
}

}  // namespace

// --- A reward cell ---

std::vector<Ref<UIWishChooseRewardItem>>& UIWishChooseRewardItem::CanChooseRewardItems() {
    return *choosable;
}

void UIWishChooseRewardItem::UpdateItem(const RewardData& data, int level) {
    _data = data;
    _level = level;
    const bool isLocked = poolLevel() < level;
    if (!isLocked) CanChooseRewardItems().emplace_back(this);
    // Clears the handlers before adding one. Otherwise a second UpdateItem on the same cell would
    // make one tap count twice, choosing the reward and at once giving it back.
    _chooseBtn->onClick.clear();
    _chooseBtn->onClick.add({this, &UIWishChooseRewardItem::OnChooseClick});
    ShowSelectGo(false);
    RewardUtils::SetProductInfo(_productCell, data, true, RewardUtils::CellCall([](Ref<Node>, const RewardData&) {}),
                                {}, false);
    _levelLabel->setText(formatText(GWord::get("Wish_LevelOf"), level));
    showLevelColours(self(), level, isLocked);
    // Only unlocked cells are put forward for the first pick of the tutorial, and only after the
    // step before it is finished.
    if (!isLocked && teacher().IsFinishedGuide(TeacherType::Special_WishChooseClick)) {
        teacher().checkSpecial(TeacherType::Special_WishChooseGood1Select, node());
    }
}

void UIWishChooseRewardItem::ShowSelectGo(bool isShow) {
    if (_selectGo) _selectGo->setActive(isShow);
}

void UIWishChooseRewardItem::OnChooseClick() {
    teacher().finishSpecial(TeacherType::Special_WishChooseGood2Select);
    teacher().finishSpecial(TeacherType::Special_WishChooseGood1Select);
    const cfg_wishingLevel* level = WishingActivityManager::ins().CurrentLevel();
    // A missing level row counts as locked. A locked cell shows a tip and raises no event, so it
    // never gets into a slot.
    if (!level || level->level < _level) {
        StoryTip::show(0, "lang100113");
    } else {
        EEvent::ins().Emit(EEventName::OnWishChooseClick, Ref<UIWishChooseRewardItem>(this));
    }
    // Comes after the event, because UpdateGuide looks at the selection mark that the window sets
    // while handling it.
    if (teacher().IsFinishedGuide(TeacherType::Special_WishChooseGood1Select) &&
        !teacher().IsFinishedGuide(TeacherType::Special_WishChooseGood2Select)) {
        // Walks a copy, so a change to the shared list during the loop cannot invalidate the
        // iteration. Cells that are gone are skipped.
        for (const Ref<UIWishChooseRewardItem>& cell : std::vector(CanChooseRewardItems())) {
            if (cell) cell->UpdateGuide();
        }
    }
}

// Offers the second pick on cells that are not chosen yet, since tapping a chosen one would take
// it back.
void UIWishChooseRewardItem::UpdateGuide() {
    if (teacher().IsFinishedGuide(TeacherType::Special_WishChooseGood1Select) && _selectGo && !_selectGo->isActive()) {
        teacher().checkSpecial(TeacherType::Special_WishChooseGood2Select, node());
    }
}

// The level is not read when there is no data, so callers may pass any number for an empty slot. A
// filled slot is never drawn as locked, because only unlocked cells can be picked.
void UIWishShowChooseItem::UpdateItem(const std::optional<RewardData>& data, int level) {
    _levelBg->setActive(data.has_value());
    if (!data) return _productCell->setActive(false);
    RewardUtils::SetProductInfo(_productCell, *data, false, RewardUtils::CellCall([](Ref<Node>, const RewardData&) {}),
                                {}, false);
    showLevelColours(self(), level, false);
}

// --- A tab and a group ---

float UIWishChooseTabItem::CreateItem(std::vector<const WishChooseData*> chooseList) {
    _chooseItem->setActive(false);
    // The list was passed by value, so sorting leaves the caller's order alone. The lowest unlock
    // level comes first, and the tab name below is taken from the block with the highest.
    std::ranges::sort(chooseList, {}, &WishChooseData::chooseUnlockLevel);
    int count = 0;
    for (const WishChooseData* block : chooseList) count += static_cast<int>(block->rewardList.size());
    if (!chooseList.empty()) LanguageExtend::SetLang(_tabNameLabel, chooseList.back()->tabNameLang);

    const Ref<Node> parent = _rewardChooseParent;
    // A width of 500 with cells 120 wide gives 4 columns. The inner limit avoids a division by
    // zero, and the outer one keeps at least one column for the divisions that follow.
    const int columns = std::max(1, static_cast<int>(std::floor(parent->width() / std::max(_cellSize.x, 1.f))));
    // Rounds up: 10 rewards in 4 columns give 13 / 4 = 3 rows, and so a height of 3 cells and 2
    // gaps. No rewards give no rows and a height of 0.
    const int rows = (count + columns - 1) / columns;
    parent->setHeight(_specing.y * static_cast<float>(std::max(rows - 1, 0)) + _cellSize.y * static_cast<float>(rows));

    int index = 0;
    for (const WishChooseData* block : chooseList) {
        for (const RewardData& reward : block->rewardList) {
            const int row = index / columns;
            const int column = index - row * columns;
            // The last row may be short, and it is centred by its own number of cells. With 10
            // rewards in 4 columns it holds 2, at -0.5 and 0.5 steps from the middle, while a full
            // row runs from -1.5 to 1.5.
            const int inRow = std::min(count - row * columns, columns);
            const Ref<Node> cell = _chooseItem->clone(parent);
            cell->setActive(true);
            const float x =
                (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.f) * (_cellSize.x + _specing.x);
            const float y = -static_cast<float>(row) * (_cellSize.y + _specing.y);
            cell->setAnchoredPosition({x, y});
            cell->get<UIWishChooseRewardItem>()->UpdateItem(reward, block->chooseUnlockLevel);
            ++index;
        }
    }
    // Adds the part above the cells, the cells themselves and the border below. The parent's
    // height must have been set by now. The group sums these returned totals.
    const float total = std::abs(parent->anchoredPosition().y) + parent->height() + bottomBorder;
    self().setHeight(total);
    return total;
}

void UIWishGroupChooseItem::CreateItem(const WishChooseModel& model) {
    _chooseTabItem->setActive(false);
    std::vector<const WishChooseData*> blocks;
    for (const WishChooseData& block : model.groupList) blocks.push_back(&block);
    if (!blocks.empty()) LanguageExtend::SetLang(_groupNameLabel, blocks.back()->groupNameLang);

    const auto tabs = groupedBy(blocks, [](const WishChooseData& block) { return block.groupTab; });
    float sum = 0;
    for (const auto& tab : tabs) {
        const Ref<Node> copy = _chooseTabItem->clone(_tabParent);
        copy->setActive(true);
        sum += copy->get<UIWishChooseTabItem>()->CreateItem(tab);
    }
    // The limit of 1 keeps the unsigned subtraction from wrapping round when there are no tabs: 3
    // tabs give 2 gaps, and 0 tabs give none. bindRow reads the result from height.
    height = sum + _tabSpecing.y * static_cast<float>(std::max<size_t>(tabs.size(), 1) - 1) +
             std::abs(_tabParent->anchoredPosition().y);
    self().setHeight(height);
}

// Makes a new draw on each call. The total counts locked rewards too.
std::vector<WishChooseModel> WishChooseModel::createDatas(int& totalChooseRewardCount) {
    totalChooseRewardCount = 0;
    std::vector<const WishChooseData*> kept;
    // kept and the groups point into this list, so it has to live until the models have copied
    // their blocks.
    const std::vector<WishChooseData> blocks = WishingActivityManager::ins().GetWishingChooseRewardList();
    for (const WishChooseData& block : blocks) {
        // Without this, a block whose rewards were all dropped would still get a tab with a name
        // and no cells.
        if (block.rewardList.empty()) continue;
        kept.push_back(&block);
        totalChooseRewardCount += static_cast<int>(block.rewardList.size());
    }
    std::vector<WishChooseModel> models;
    for (const auto& group : groupedBy(kept, [](const WishChooseData& block) { return block.rewardGroup; })) {
        WishChooseModel& model = models.emplace_back();
        for (const WishChooseData* block : group) model.groupList.push_back(*block);
    }
    return models;
}

// --- The list ---

void WishChooseScroll::init(std::vector<WishChooseModel> data) {
    _data = std::move(data);
    // Has to happen before the rows are bound, since binding them fills the list again with the
    // new cells.
    UIWishChooseRewardItem::CanChooseRewardItems().clear();
    if (!startFlag) {
        startFlag = true;
        Cell->setActive(false);
    }
    // Leaves rows empty before the old nodes are destroyed, so it never holds a destroyed row.
    for (const Ref<Node>& old : std::exchange(rows, {})) old->destroyNow();
    for (int index = 0; index < std::ssize(_data); ++index) {
        const Ref<Node> row = rows.emplace_back(Cell->clone(content));
        row->setActive(true);
        bindRow(index, row);
    }
}

void WishChooseScroll::bindRow(int index, const Ref<Node>& view) {
    const Ref<WishChooseScrollVH> holder = view->get<WishChooseScrollVH>();
    // Points into _data, so the pointer is good only until the next init replaces the data, and
    // _data must not grow in between.
    holder->model = &_data.at(index);
    holder->groupItem->CreateItem(*holder->model);
    view->setHeight(holder->groupItem->height);
}

// --- The window ---

void WishChoosePop::readIconsAhead(const Ref<Node>& holder) {
    for (const int decorateId : WishingActivityManager::ins().DecorationsOnOffer()) {
        const DecorationPlace place = decorationPlace(decorateId);
        AbLoadManager::ins().LoadDecorateIconAhead(place.room, place.step, place.choice, holder);
    }
}

void WishChoosePop::setup() {
    // Fills _showDict. It needs a view for each slot number put into _selectDict below, as
    // UpadteShowList looks them up with at().
    CreateShowList();
    _showItem->setActive(false);
    const int slots = cf_const::values().wishChooseRewardCount;
    for (int k = 1; k <= slots; ++k) _selectDict.set(k, nullptr);

    _closeBtn->onClick.add({this, &WishChoosePop::close});
    _chooseConfirmBtn->onClick.add({this, &WishChoosePop::OnConfirmClick});
    _RefreshConfirmButtonStatus();
    EEvent::ins().On(EEventName::OnWishChooseClick, {this, &WishChoosePop::OnWishChooseClick});

    // A tutorial left between the two picks starts again from the first. This goes before the
    // cells are built, because they check that step as they are set up.
    if (teacher().IsFinishedGuide(TeacherType::Special_WishChooseGood1Select) &&
        !teacher().IsFinishedGuide(TeacherType::Special_WishChooseGood2Select)) {
        teacher().ResetSpecialGuide(TeacherType::Special_WishChooseGood1Select);
    }
    int total = 0;
    _scroll->init(WishChooseModel::createDatas(total));
    LogEvent::ins().WishingOptionalItems_Open(total, poolLevel());
}

void WishChoosePop::onDestroy() {
    // The same pair of object and method as in setup, so that the event no longer reaches a window
    // that is gone.
    EEvent::ins().Off(EEventName::OnWishChooseClick, {this, &WishChoosePop::OnWishChooseClick});
    BasePop::onDestroy();
}

void WishChoosePop::CreateShowList() {
    // Counts down so that slot N is created first and stands first on screen. OnWishChooseClick
    // and OnConfirmClick rely on this order.
    for (int k = cf_const::values().wishChooseRewardCount; k >= 1; --k) {
        const Ref<Node> copy = _showItem->clone(_showParent);
        copy->setActive(true);
        const Ref<Button> button = copy->getInChildren<Button>();
        button->onClick.clear();
        button->onClick.add({this, [this, k] { onSlotClick(k); }});
        const Ref<UIWishShowChooseItem> slot = copy->get<UIWishShowChooseItem>();
        slot->UpdateItem(std::nullopt, 1);
        _showDict.set(k, slot);
    }
}

void WishChoosePop::onSlotClick(int slot) {
    // Tapping a filled slot acts like tapping its cell again and empties the slot. An empty slot
    // does nothing.
    if (const Ref<UIWishChooseRewardItem>* held = _selectDict.find(slot); held && *held) OnWishChooseClick(*held);
}

void WishChoosePop::OnWishChooseClick(Ref<UIWishChooseRewardItem> clickItem) {
    if (!clickItem) return;
    // Looks for the cell among the held ones first, so a second tap gives it back, and one cell
    // never fills two slots.
    for (auto& [slot, held] : _selectDict) {
        if (held == clickItem) {
            clickItem->ShowSelectGo(false);
            held = nullptr;
            return UpadteShowList();
        }
    }
    // The highest-numbered empty slot: the first empty one as the slots stand on screen.
    std::optional<int> empty;
    for (const auto& [slot, held] : _selectDict) {
        // The numbers rise, so the last match wins. With slots 1 to 3 and 3 already filled, empty
        // becomes 1 and then 2, and slot 2 is used.
        if (!held) empty = slot;
    }
    if (!empty) return StoryTip::show(0, "lang100128");
    _selectDict.at(*empty) = clickItem;
    clickItem->ShowSelectGo(true);
    UpadteShowList();
}

void WishChoosePop::UpadteShowList() {
    for (const auto& [slot, held] : _selectDict) {
        const Ref<UIWishShowChooseItem> view = _showDict.at(slot);
        if (held) {
            view->UpdateItem(held->GetRewardData(), held->Level());
        } else {
            view->UpdateItem(std::nullopt, 0);
        }
    }
    _RefreshConfirmButtonStatus();
    if (teacher().IsFinishedGuide(TeacherType::Special_WishChooseGood2Select)) {
        teacher().checkSpecial(TeacherType::Special_WishChooseConfirm, _chooseConfirmBtn->node());
    }
}

void WishChoosePop::_RefreshConfirmButtonStatus() {
    // One empty slot is enough to disable the button, so a partial choice cannot be confirmed
    // through it.
    const bool isFull = std::ranges::none_of(_selectDict, [](const auto& entry) { return !entry.second; });
    _chooseConfirmBtn->setInteractable(isFull);
}

void WishChoosePop::OnConfirmClick() {
    teacher().finishSpecial(TeacherType::Special_WishChooseConfirm);
    // The picks go to the pool as their slots stand on screen, N down to 1, which is the order they were picked in.
    std::vector<RewardData> picks;
    for (int slot = std::ssize(_selectDict); slot >= 1; --slot) {
        const Ref<UIWishChooseRewardItem>* held = _selectDict.find(slot);
        // Guards against a confirm that arrives with a slot still empty: nothing is handed over,
        // not even the picks gathered so far, and the window closes.
        if (!held || !*held) {
            Log::error("非法点击");
            return close();
        }
        // Copies the reward out of the cell, so the picks do not depend on the cells once the
        // window closes.
        picks.push_back((*held)->GetRewardData());
    }
    WishingActivityManager::ins().SetChooseRewardList(std::move(picks));
    close();
}
