#include "activities/entrance/screens/ActivityEntrancePop.h"

#include "activities/ActivityManagerBase.h"
#include "activities/entrance/ActivityEntranceBase.h"
#include "activities/entrance/screens/ActivityEntranceItem.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "framework/events/EEvent.h"
#include "platform/core/FrameTime.h"
#include "platform/scene/Ahead.h"
#include "platform/ui/Image.h"

COMPONENT(ActivityEntrancePop);

namespace {

constexpr float countdownStep = 1;

}  // namespace

std::vector<std::shared_ptr<const void>> ActivityEntrancePop::holdCardPictures() {
    // Each adapter chooses its pictures as it does for its card, such as a ranking's own while it runs, here on
    // images out of sight.
    PicturesOutOfSight pictures("CardPictures");
    std::vector<std::shared_ptr<const void>> panels;
    for (const cfg_activity_entrance& row : DataCfg::cfg_activity_entrances()) {
        const std::unique_ptr<ActivityEntranceBase> entrance = ActivityEntranceBase::create(row);
        if (row.isShowActivity == 0 || !entrance) continue;
        entrance->setIconAndBg(pictures.add("icon"), pictures.add("bg"));
        // And those of the panel that the card opens while its activity runs, which the card holds too while the list
        // shows: tapped as soon as the list has risen, the panel would find them still on the picture threads.
        std::ranges::move(entrance->holdPanelPictures(), std::back_inserter(panels));
    }
    std::vector<std::shared_ptr<const void>> held = pictures.hold();
    std::ranges::move(panels, std::back_inserter(held));
    return held;
}

void ActivityEntrancePop::setup() {
    _activityItem->node()->setActive(false);
    EEvent& events = EEvent::ins();
    events.On(EEventName::OnActivityEntranceInfoChange, {this, &ActivityEntrancePop::RefreshActivityEntrance});
    events.On(EEventName::CollectRankingActivityRefresh, {this, &ActivityEntrancePop::RefreshActivityEntrance});
    events.On(EEventName::FoodTowerLeftFreeDrawCountChange, {this, &ActivityEntrancePop::RefreshItemRedPoint});
    // A period that ended while the game ran has its end handled first, so that its card shows the next one.
    ActivityManagers::RefreshEnding();
    CreateActivityItemList();
    RefreshTime();
    isSetUp = true;
}

void ActivityEntrancePop::CreateActivityItemList() {
    for (const Ref<ActivityEntranceItem>& card : items) card->node()->destroy();
    items.clear();
    for (const cfg_activity_entrance& row : DataCfg::cfg_activity_entrances()) {
        if (row.isShowActivity == 0) continue;
        const Ref<ActivityEntranceItem> card = _activityItem->node()->clone(_itemParent)->get<ActivityEntranceItem>();
        card->node()->setActive(true);
        if (card->CreateItem(row)) {
            items.push_back(card);
        } else {
            card->node()->setActive(false);
            card->node()->destroy();
        }
    }
    RefreshSiblingIndex();
}

void ActivityEntrancePop::RefreshSiblingIndex() {
    std::vector<std::pair<int, Ref<ActivityEntranceItem>>> ordered;
    for (const Ref<ActivityEntranceItem>& card : items)
        ordered.emplace_back(card->EntranceBaseInfo().GetShowOrder(), card);
    std::ranges::stable_sort(ordered, std::greater{}, &std::pair<int, Ref<ActivityEntranceItem>>::first);
    items.clear();
    for (int index = 0; index < static_cast<int>(ordered.size()); ++index) {
        items.push_back(ordered[index].second);
        ordered[index].second->node()->setSiblingIndex(index);
    }
}

void ActivityEntrancePop::RefreshItemRedPoint() {
    for (const Ref<ActivityEntranceItem>& card : items) card->RefreshRedPoint();
    RefreshSiblingIndex();
}

void ActivityEntrancePop::RefreshActivityEntrance() {
    for (const Ref<ActivityEntranceItem>& card : items) card->RefreshItem();
    RefreshSiblingIndex();
}

void ActivityEntrancePop::RefreshTime() {
    for (const Ref<ActivityEntranceItem>& card : items) card->RefreshCountDownTime();
}

void ActivityEntrancePop::update() {
    if (!isSetUp) return;
    _timer += FrameTime::delta();
    if (_timer < countdownStep) return;
    _timer -= countdownStep;
    RefreshTime();
}
