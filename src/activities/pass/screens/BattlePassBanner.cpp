/*
 * Fills the banner with the price and rewards of a pass and wires its buy button. show may be
 * called repeatedly: it clears the earlier cells and replaces the click handler.
 */
#include "activities/pass/screens/BattlePassBanner.h"

#include "activities/pass/BasePass.h"
#include "config/rows/RewardRows.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

COMPONENT(BattlePassBanner);

void BattlePassBanner::show(BasePass& shown) {
    pass = &shown;
    std::string price;
    shown.getBuyItem(price);
    priceTxt->setText(price);

    rewardCell->setActive(false);
    for (const Ref<Node>& old : rewardContent->children()) {
        // The pattern cell is a child of the same node and must survive, as the new cells are made
        // from it.
        if (old != rewardCell) old->destroy();
    }
    if (const cfbt_reward* reward = shown.GetRewardCfg()) {
        const std::vector<Ref<Node>> cells = RewardUtils::setContentShowItems(
            rewardContent, rewardCell, reward->getRewardDatas(false, false, true), true);
        if (!cells.empty()) {
            // Only the first cell loses its "add" node, having no cell before it.
            if (const Ref<Node> add = cells.front()->find("add")) add->setActive(false);
        }
    }
    // `buy` itself refuses a pass that does not run or is bought already.
    buyButton->onClick.replace({this, [this] {
                                    if (pass) pass->buy();
                                }});
}
