/*
 * Shows one exchange offer in two looks, a closed box with prize and price, or an open one with a
 * greyed prize. CreateItem stores the offer and its token type, and RefreshItem can then be called
 * again by itself to follow the exchange manager's state.
 */
#include "chance/collect/screens/UICollectExchangeItem.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "chance/collect/CollectExchangeManager.h"
#include "enums/MyItemType.h"
#include "framework/widgets/UIGray.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(UICollectExchangeItem);

// A room or a decoration is told by its count, which is its id.
void UICollectExchangeItem::showPrize(const Ref<Image>& image, const CollectExchangeInfo& info) {
    if (info.IsMyItem) {
        ResourceLoader::GetMyItemIcon(image, static_cast<MyItemType>(info.RewardId), info.RewardNum);
    } else {
        TextureLoader::ins().SetProductIconById(info.RewardId, image);
    }
}

void UICollectExchangeItem::CreateItem(const CollectExchangeInfo& info, MyItemType ConsumeType) {
    _info = info;
    _consumeType = ConsumeType;
    RefreshItem();
}

void UICollectExchangeItem::RefreshItem() {
    const bool exchanged = CollectExchangeManager::ins().CheckIndexOpen(_info.Index);
    _box->setActive(!exchanged);
    _rewardIcon->node()->setActive(!exchanged);
    _exchangeBar->setActive(!exchanged);
    _openBox->setActive(exchanged);
    _getRewardIcon->node()->setActive(exchanged);
    // This icon is visible only after the exchange, so its grey never has to be taken off.
    UIGray::SetUIGray(_getRewardIcon);
    self().setState("exchanged", exchanged);
    _itemTypeLabel->setText(std::to_string(_info.ExchangeGoodsNeedNum));
    ResourceLoader::GetMyItemIcon(_itemTypeImage, _consumeType);
    showPrize(_rewardIcon, _info);
    showPrize(_getRewardIcon, _info);
    // For such types the number names a thing and is no amount, so it is not printed. Otherwise 5
    // gives "x5", and 1 gives no text.
    const bool isId = _info.IsMyItem && ::countIsId(static_cast<MyItemType>(_info.RewardId));
    _rewardNumLabel->setText(isId || _info.RewardNum <= 1 ? "" : fmt::format("x{}", _info.RewardNum));
}
