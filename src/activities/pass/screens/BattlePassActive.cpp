/*
 * Fills the selling dialog of a level pass and passes the buy click on to that pass. The buttons
 * are hooked in setup, while the texts, price and rewards come with show; a purchase event then
 * closes the dialog.
 */
#include "activities/pass/screens/BattlePassActive.h"

#include "activities/pass/BasePass.h"
#include "assets/ResourceLoader.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(BattlePassActive);

void BattlePassActive::setup() {
    buyButton->onClick.add({this, [this] {
                                // The button is live from setup on, so a click may come before
                                // show has set the pass.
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
    // INVALID means that no item icon goes with the price, so only the text is shown.
    priceItemIcon->setActive(kind != MyItemType::INVALID);
    if (kind != MyItemType::INVALID) ResourceLoader::GetMyItemIcon(priceItemIcon, kind);
    priceTxt->setText(price);

    // The cell serves as the pattern for the reward lines and is hidden itself.
    rewardCell->setActive(false);
    if (const cfbt_reward* reward = shown.GetRewardCfg())
        RewardUtils::showItemLines(rewardCell, rewardPa, *reward, true);
}
