/*
 * Fills one row of the standings and the gift button on it. List rows are bound again and again to
 * different data, so `Init` sets both sides of its choices, hiding what the last player's row
 * showed as well as showing what this one needs. The gift looks up its reward by rank and opens a
 * preview of it on a tap.
 */
#include "rankings/collect/screens/CollectRankingActivityItem.h"

#include "assets/ResourceLoader.h"
#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "framework/widgets/MyButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityRewardTip.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CollectRankingActivityItemBase);
COMPONENT(CollectRankingActivityItem);
COMPONENT(CollectRankingActivityGift);

namespace {

constexpr int medalRanks = 3;
constexpr int fallbackIcon = 1001;

void showSprite(const Ref<Image>& image, const std::vector<SpritePtr>& sprites, int index) {
    // An index without a sprite leaves the image as it was.
    if (image && index >= 0 && index < std::ssize(sprites)) image->setSprite(sprites[index]);
}

}  // namespace

void CollectRankingActivityItem::Init(const CollectRankingData& data, bool showGift) {
    nameTex->setText(data.name);
    nameGoldPassText->setText(data.name);
    const bool inPassStyle = data.isOwn && DB::Pass().isBuy();
    nameGoldPassText->setActive(inPassStyle);
    nameTex->setActive(!inPassStyle);

    // Ranks 1 to 3 show a medal, with rank 1 taking sprite 0; from rank 4 on the number shows. A
    // rank of 0 or less shows neither.
    const bool hasMedal = data.ranking >= 1 && data.ranking <= medalRanks;
    rankTex->setText(std::to_string(data.ranking));
    rankTex->setActive(data.ranking > medalRanks);
    rankImg->setActive(hasMedal);
    if (hasMedal) showSprite(rankImg, rankSp, data.ranking - 1);

    scoreTex->setText(std::to_string(data.score));
    // Both sprite lists hold the player's own look first and the other players' second.
    const int look = data.isOwn ? 0 : 1;
    showSprite(bgImg, bgSp, look);
    showSprite(scoreImg, scoreSp, look);
    node()->setState("own", data.isOwn);
    ResourceLoader::GetMyItemIcon(iconImg, CollectRankingActivityMgr::ins().GetCurrentCollectType(), fallbackIcon);

    if (showGift) {
        gift->InitRankingReward(data.ranking);
    } else {
        gift->Hide();
    }
}

void CollectRankingActivityGift::InitRankingReward(int rank) {
    node()->setActive(true);
    _config = CollectRankingActivityMgr::ins().GetRankingRewards(rank);
    // A rank without a reward hides the gift that was activated just above.
    if (!_config) return Hide();
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(_config->rewardId)) {
        reward->setIcon(giftImg, false, false);
    }
    if (isLockBtn) {
        tip->setActive(false);
        MyButtonExtend::SetLockScaleAnim(btn, true);
        return;
    }
    tip->setActive(true);
    MyButtonExtend::SetLockScaleAnim(btn, false);
    // Replaced and not added, because this runs again when the row is reused, and added handlers
    // would open several previews on one tap.
    btn->onClick.replace({this, &CollectRankingActivityGift::openPreview});
}

void CollectRankingActivityGift::openPreview() const {
    if (isLockBtn || !_config) return;
    GUIManager::addPop<CollectRankingActivityRewardTip>()->Show(_config->rewardId);
}

void CollectRankingActivityGift::Hide() {
    node()->setActive(false);
    tip->setActive(false);
}
