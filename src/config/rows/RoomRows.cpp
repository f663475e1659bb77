/*
 * Splits a step's decoration list, and reads and spends the player's gold through the installed
 * hooks.
 */
#include "config/rows/RoomRows.h"

#include "assets/ResourceLoader.h"
#include "config/rows/RowHooks.h"
#include "framework/utils/GUtils.h"
#include "platform/ui/Text.h"

std::vector<int> cf_ancient_step::GetSelectDecorateList() const {
    return GUtils::SplitStringToIntList(selectDecorateList, '|');
}

bool cf_ancient_step::isGoldEnough2Build() const {
    // Having exactly the cost is enough.
    return RowHooks::installed().gold() >= costGold;
}

void cf_ancient_step::buildStep(Callback<> call) const {
    // The default hook drops the callback, so nothing gets built before the hooks are installed.
    RowHooks::installed().spendGold(costGold, std::move(call));
}

void cf_ancient_step::setIconAndPrice(const Ref<Image>& icon, const Ref<Text>& price) const {
    if (costGold <= 0) return;
    price->setText(std::to_string(costGold));
    ResourceLoader::GetMyItemIcon(icon, MyItemType::Gold);
}
