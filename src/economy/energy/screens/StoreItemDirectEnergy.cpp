/*
 * Fills one direct-energy offer from its store row and that row's reward, and passes taps back to
 * the dialog.
 */
#include "economy/energy/screens/StoreItemDirectEnergy.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "economy/store/StoreUtils.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

COMPONENT(StoreItemDirectEnergy);

bool StoreItemDirectEnergy::Init(int storeId, Callback<const cfbt_stores&> callback) {
    const cfbt_stores* row = DataCfg::cfbt_storess().find(storeId);
    const cfbt_reward* rewards = row ? DataCfg::cfbt_rewards().find(row->rewardId) : nullptr;
    if (!rewards) return false;

    // The dialog calls Init again after a purchase, so the handler is replaced; adding it would
    // make one tap buy several times.
    _buttonBuy->onClick.replace([row, callback] { callback(*row); });
    _textPrice->setText(StoreUtils::priceText(*row));
    for (const RewardData& reward : rewards->getRewardDatasOfShop()) {
        // Count and icon come from the first reward that is energy of either kind; other rewards
        // are skipped.
        if (reward.itemType != MyItemType::Energy && reward.itemType != MyItemType::EnergyExtra) continue;
        _textCount->setText(fmt::format("x{0}", reward.count));
        _imageEnergyIcon->setActive(reward.itemType == MyItemType::Energy);
        _imageEnergyExtraIcon->setActive(reward.itemType == MyItemType::EnergyExtra);
        break;
    }
    return true;
}
