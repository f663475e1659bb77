#pragma once

#include "enums/MyItemType.h"
#include "platform/scene/Component.h"

class Text;

// The countdowns of an energy counter: to the next point, and to the end of infinite energy.
class EnergeShow : public Component {
public:
    void start() override;
    void onEnable() override;

private:
    void showCountdown(MyItemType kind, int seconds);
    void showWindow(MyItemType kind, int seconds);

    MyItemType FIELD(selfType, MyItemType::Energy);
    MyItemType FIELD(selfInfiniteType, MyItemType::EnergyInfinite);
    OptionalRef<Text> FIELD(cdTimeText);
    // The first shows outside a window of infinite energy, the other two during one.
    Ref<Node> FIELD(normalTimeObj);
    Ref<Node> FIELD(infiniteTimeIcon);
    Ref<Text> FIELD(infiniteTimeCdTxt);
};
