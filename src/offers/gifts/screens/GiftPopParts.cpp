#include "offers/gifts/screens/GiftPopParts.h"

#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/language/LanguageExtend.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

namespace GiftPopParts {

std::vector<RewardData> rewardsWith(const cfbt_reward& reward, int productId) {
    std::vector<RewardData> rewards = reward.getRewardDatasOfShop();
    if (productId != 0) cfbt_reward::MergeRewardsData(rewards, {RewardData().setProduct(productId, 1)});
    return rewards;
}

void showRewardCells(const Ref<Node>& content, const std::vector<RewardData>& rewards, std::vector<Ref<Node>>& cells) {
    for (const Ref<Node>& cell : std::exchange(cells, {})) cell->destroyNow();
    const Ref<Node> pattern = GUIManager::LoadResource("Prefabs/GiftPopItemCell")->instantiate(content);
    pattern->setActive(false);
    cells = RewardUtils::setContentShowItems(content, pattern, rewards, true);
    pattern->destroyNow();
}

void showDiscount(const Ref<Text>& text, const cfbt_stores& store, std::string_view languageKey) {
    if (!text) return;
    text->node()->parent()->setActive(store.discount != 0);
    const std::string percent = fmt::format("{0}%", store.discount);
    if (languageKey.empty()) {
        text->setText(percent);
    } else {
        LanguageExtend::SetLang(text, std::string(languageKey), percent);
    }
}

}  // namespace GiftPopParts
