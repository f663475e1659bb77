#pragma once

#include "platform/scene/Component.h"

class Image;
class Text;
struct TaskEventData;

// The notice that slides in on the board when a task of the generator quest is done.
class CreatorGetSidePanel : public Component {
public:
    void show(const TaskEventData& taskEventData);

private:
    void onCreate() override;
    void update() override;

    Ref<Image> FIELD(needProductIcon);
    Ref<Node> FIELD(rewardObj);
    Ref<Image> FIELD(rewardIcon);
    Ref<Text> FIELD(rewardNum);
    OptionalRef<Text> FIELD(progressTxt);
};
