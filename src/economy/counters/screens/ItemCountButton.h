#pragma once

#include "enums/MyItemType.h"
#include "platform/scene/Component.h"

// Lets its node's button be pressed only while the player can pay its price. A price in gems never disables it, as
// running short of gems leads to an offer. While short, its node is in the state "short", and a tap says how much is
// missing.
class ItemCountButton : public Component {
public:
    // `INVALID` keeps the currency.
    void setNeedValue(int price, MyItemType currency = MyItemType::INVALID);
    // While locked, the button is its owner's to enable.
    void setLock(bool locked) { isLocked = locked; }

    void onCreate() override;

private:
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);
    void followBalance();
    void sayWhatIsMissing();

    MyItemType FIELD(tp, MyItemType::Gems);
    // 0 leaves the button alone.
    int FIELD(needValue);
    bool eventTag = false;
    bool isLocked = false;
};
