#pragma once

#include "enums/MyItemType.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class Text;

// Shows on its node's text how much of an item kind the player has.
class ItemCountText : public Component {
public:
    void start() override;

private:
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);
    void showBalance();
    void show(int value);

    MyItemType FIELD(tp, MyItemType::Gold);
    // The template's text stays, before the number.
    bool FIELD(isFormatStr);
    // It counts up or down to a new balance.
    bool FIELD(needAnim, true);

    Ref<Text> valueTxt;
    std::string formatStr;
    int oldGold = 0;
    Tween counting;
};
