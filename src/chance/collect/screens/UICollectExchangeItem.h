/*
 * Declares the view of one exchange offer, which keeps its own copy of the offer and asks the
 * exchange manager whether it was taken.
 */
#pragma once

#include "config/rows/Prizes.h"
#include "platform/scene/Node.h"

class Button;
class Image;
class Text;
enum class MyItemType : int;

// One row of the collect exchange: its prize and its price, greyed once it has been taken.
class UICollectExchangeItem : public Component {
public:
    void CreateItem(const CollectExchangeInfo& info, MyItemType ConsumeType);
    // Needs an earlier CreateItem, since it draws from the stored offer; call it again once the
    // exchange has gone through.
    void RefreshItem();

    const CollectExchangeInfo& Info() const { return _info; }
    const Ref<Button>& BoxBtn() const { return _boxBtn; }
    static void showPrize(const Ref<Image>& image, const CollectExchangeInfo& info);

private:
    Ref<Node> FIELD(_box);
    Ref<Node> FIELD(_openBox);
    Ref<Image> FIELD(_rewardIcon);
    Ref<Image> FIELD(_getRewardIcon);
    Ref<Image> FIELD(_itemTypeImage);
    Ref<Text> FIELD(_itemTypeLabel);
    Ref<Node> FIELD(_exchangeBar);
    Ref<Text> FIELD(_rewardNumLabel);
    Ref<Button> FIELD(_boxBtn);

    CollectExchangeInfo _info;
    MyItemType _consumeType{};
};
