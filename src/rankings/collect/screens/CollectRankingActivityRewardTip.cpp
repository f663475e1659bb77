/*
 * Shows what a reward's product can make, one cell for each product. Show brings the reward id and
 * setup prepares the widgets, and the two may come in either order: each records that it has run,
 * and whichever comes second calls fill. From there the path goes from the reward row to its first
 * product, then through that product's creators to the cells.
 */
#include "rankings/collect/screens/CollectRankingActivityRewardTip.h"

#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(CollectRankingActivityRewardTip);

void CollectRankingActivityRewardTip::setup() {
    closeBtn->onClick.add({this, &CollectRankingActivityRewardTip::close});
    // The template cell stays hidden and serves only for cloning; fill activates each clone.
    item->setActive(false);
    isSetUp = true;
    if (isShown) fill();
}

void CollectRankingActivityRewardTip::Show(int id) {
    rewardId = id;
    isShown = true;
    if (isSetUp) fill();
}

void CollectRankingActivityRewardTip::fill() {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId);
    if (!row) {
        Log::error("no this rewardId: {}", rewardId);
        return ForceClose();
    }
    const std::vector<RewardData> rewards = row->getRewardDatas(false, false, true);
    // Only the first entry of the reward counts, and it must be a product; otherwise the popup
    // keeps the look of its layout.
    if (rewards.empty() || rewards.front().type != RewardType::Product) return;
    const cfbt_product* product = DataCfg::GetProduct(rewards.front().id);
    if (!product) return;
    LanguageExtend::SetLang(titleTxt, product->name);
    TextureLoader::ins().SetProductIconById(product->id, imageGift);

    std::vector<ProductBornData> made;
    // A cell such as "12|15" names creators 12 and 15; an id with no row is skipped and the others
    // still contribute.
    for (const int creatorId : GUtils::strSplit2Int(product->creatorIDs, '|')) {
        const cfbt_productCreator* creator = DataCfg::GetProductCreator(creatorId);
        if (!creator) continue;
        const auto born = CfgProductUtils::getCreateProductBornDatas2(creator->products);
        made.insert(made.end(), born.datas.begin(), born.datas.end());
    }
    for (const ProductBornData& each : made) {
        const Ref<Node> cell = item->clone(rewardContent);
        cell->setActive(true);
        TextureLoader::ins().SetProductIconById(each.id, cell->get<Image>("icon"));
    }
}
