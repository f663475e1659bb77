#include "config/rows/RoomRows.h"

#include "assets/ResourceLoader.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/utils/GUtils.h"
#include "platform/ui/Text.h"

std::vector<int> cf_ancient_step::GetSelectDecorateList() const {
    return GUtils::SplitStringToIntList(selectDecorateList, '|');
}

bool cf_ancient_step::isGoldEnough2Build() const {
    return DB::User().getItem(MyItemType::Gold) >= costGold;
}

void cf_ancient_step::buildStep(Callback<> call) const {
    DB::User().changeItem(MyItemType::Gold, -costGold, "TaskFinish", std::move(call));
}

void cf_ancient_step::setIconAndPrice(const Ref<Image>& icon, const Ref<Text>& price) const {
    if (costGold <= 0) return;
    price->setText(std::to_string(costGold));
    ResourceLoader::GetMyItemIcon(icon, MyItemType::Gold);
}
