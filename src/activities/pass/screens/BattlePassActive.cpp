#include "activities/pass/screens/BattlePassActive.h"

#include "activities/pass/BasePass.h"
#include "assets/ResourceLoader.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(BattlePassActive);

void BattlePassActive::setup() {
    buyButton->onClick.add({this, [this] {
                                if (pass) pass->buy();
                            }});
    closeButton->onClick.add({this, &BattlePassActive::close});
    EEvent::ins().On(EEventName::OnPassBuy, {this, &BattlePassActive::onPassBuy});
}

void BattlePassActive::show(BasePass& shown) {
    pass = &shown;
    const cfbt_battlePass* cfg = shown.getCfg();
    if (!cfg) return;
    LanguageExtend::SetLang(titleTxt, cfg->name);
    LanguageExtend::SetLang(descTxt, cfg->desc);

    std::string price;
    const MyItemType kind = shown.getBuyItem(price);
    priceItemIcon->setActive(kind != MyItemType::INVALID);
    if (kind != MyItemType::INVALID) ResourceLoader::GetMyItemIcon(priceItemIcon, kind);
    priceTxt->setText(price);

    rewardCell->setActive(false);
    const cfbt_reward* reward = shown.GetRewardCfg();
    if (!reward) return;
    for (const RewardData& item : reward->getRewardDatas(false, false, true)) {
        if (item.type != RewardType::MyItem) continue;
        const Ref<Node> cell = rewardCell->clone(rewardPa);
        cell->setActive(!(item.itemType == MyItemType::Room && DB::Ancient().RewardRooms.Contains(item.count)));
        ResourceLoader::GetMyItemIcon(cell->get<Image>("icon"), item.itemType, item.count);
        if (const cf_myItems* row = DataCfg::cf_myItemss().find(item.itemType)) {
            LanguageExtend::SetLang(cell->get<Text>("desc"), row->desc,
                                    RewardUtils::getFormatCount(item.itemType, item.count));
        }
    }
}
