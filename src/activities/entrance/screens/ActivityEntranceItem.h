#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

class ActivityEntranceBase;
class Button;
class Image;
class Text;
struct cfg_activity_entrance;

// One card of the list of activities: its art, name and words, its lock or opening text, a countdown while it runs,
// its red dot and the button that enters it.
class ActivityEntranceItem : public Component {
public:
    ~ActivityEntranceItem() override;

    // False for a row whose kind has no adapter.
    bool CreateItem(const cfg_activity_entrance& row);
    void RefreshItem();
    void RefreshRedPoint();
    void RefreshCountDownTime();
    ActivityEntranceBase& EntranceBaseInfo() const { return *_entranceBase; }

private:
    std::unique_ptr<ActivityEntranceBase> GetEntranceBase() const;

    Ref<Image> FIELD(_activityIcon);
    Ref<Image> FIELD(_activityBg);
    Ref<Text> FIELD(_activityName);
    Ref<Text> FIELD(_activityDes);
    Ref<Button> FIELD(_activityEnterButton);
    Ref<Node> FIELD(_openTimeBar);
    Ref<Text> FIELD(_activityOpenTime);
    Ref<Node> FIELD(_countDownTimeBar);
    Ref<Text> FIELD(_countDownLabel);
    Ref<Node> FIELD(_redPoint);

    const cfg_activity_entrance* _entranceCfg = nullptr;
    std::unique_ptr<ActivityEntranceBase> _entranceBase;
    // Those of the panel that the card opens, while the activity runs.
    std::vector<std::shared_ptr<const void>> panelPictures;
};
