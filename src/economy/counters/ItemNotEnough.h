#pragma once

#include "enums/MyItemType.h"
#include "platform/scene/Component.h"

// Pulses its node when a payment fails for lack of its item kind.
class ItemNotEnough : public Component {
public:
    void start() override;

private:
    void onNotEnough(MyItemType kind);

    MyItemType FIELD(tp, MyItemType::Gold);
};
