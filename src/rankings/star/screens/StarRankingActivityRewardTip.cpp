/*
 * Lists the rewards of one prize row, with its title, description and box. The row may arrive
 * before or after setup, so whichever comes second does the filling.
 */
#include "rankings/star/screens/StarRankingActivityRewardTip.h"

#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "rankings/star/screens/StarRankingActivityItem.h"

COMPONENT(StarRankingActivityRewardTip);

namespace {

constexpr int fewRows = 3;
constexpr float roomyTop = 30;

}  // namespace

void StarRankingActivityRewardTip::setup() {
    closeBtn->onClick.add({this, &StarRankingActivityRewardTip::close});
    isSetUp = true;
    if (shown) fill();
}

void StarRankingActivityRewardTip::show(const cf_starRankingReward& cfg) {
    shown = &cfg;
    if (isSetUp) fill();
}

void StarRankingActivityRewardTip::fill() {
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(shown->rewardId);
    // Without a reward row there is nothing to list, so the dialog closes itself.
    if (!reward) {
        Log::error("no this rewardid: {}", shown->rewardId);
        return ForceClose();
    }
    RewardUtils::setContentShowItems(rewardContent, {}, reward->getRewardDatas(false, false, true), true, {}, {}, true);
    // The first place of the range picks the box: {4, 10} draws it as for place 4.
    if (!shown->condition.empty()) gift->Init(shown->condition[0]);
    LanguageExtend::SetLang(titleTxt, shown->name);
    LanguageExtend::SetLang(descTxt, shown->desc);
    if (const auto grid = rewardContent->get<Grid>()) {
        // Rows are rounded up: with 3 columns, 6 rewards make 2 rows and get the top padding, 7
        // make 3 and do not.
        const int columns = std::max(1, grid->columnCount());
        if ((rewardContent->childCount() + columns - 1) / columns < fewRows) grid->setPadding(Insets{.top = roomyTop});
    }
}
