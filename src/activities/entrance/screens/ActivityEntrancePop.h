#pragma once

#include <memory>
#include <vector>

#include "shell/ui/BasePop.h"

class ActivityEntranceItem;

// The list of activities: a card for each row of `cfg_activity_entrance` that has an adapter. Cards with a red dot
// come first, then those running, then by id.
class ActivityEntrancePop : public BasePop {
public:
    // The pictures that the cards show now, and those that the panels of the running card games take from the tables
    // (`ActivityEntranceBase::holdPanelPictures`), held ready on the atlas's pages for as long as the holds live.
    static std::vector<std::shared_ptr<const void>> holdCardPictures();

    void CreateActivityItemList();
    void RefreshSiblingIndex();
    void RefreshItemRedPoint();
    void RefreshActivityEntrance();
    void RefreshTime();
    void OnCloseClick() { close(); }

    void update() override;

    const std::vector<Ref<ActivityEntranceItem>>& cards() const { return items; }

private:
    void setup() override;

    Ref<Node> FIELD(_itemParent);
    Ref<ActivityEntranceItem> FIELD(_activityItem);
    Callback<> HANDLER(OnCloseClick);

    std::vector<Ref<ActivityEntranceItem>> items;
    float _timer = 0;
    bool isSetUp = false;
};
