/*
 * Fills one row of the standings and the parts it carries. The row sets its own texts and pictures
 * from the data, then hands the place to the prize box and the league to the badge. The box looks
 * up the prize row for that place among the rewards of the stored league and keeps it, so that a
 * later click can open the tip on it. The badge can also swap to a new league with two tweens,
 * which it holds so that they end with it.
 */
#include "rankings/star/screens/StarRankingActivityItem.h"

#include "assets/ResourceLoader.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "framework/widgets/MyButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityRewardTip.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StarRankingActivityLevelItem);
COMPONENT(StarRankingActivityGift);
COMPONENT(StarRankingActivityItemBase);
COMPONENT(StarRankingActivityItem);

namespace {

constexpr int medalRanks = 3;
constexpr float changeInSeconds = 0.8f;
constexpr float oldOutSeconds = 0.3f;
constexpr float oldOutTo = 500;

// Leaves the picture as it is when the image is missing or the list has no sprite at that index,
// so a short list does no harm.
void showSprite(const Ref<Image>& image, const std::vector<SpritePtr>& sprites, int index) {
    if (image && index >= 0 && index < std::ssize(sprites)) image->setSprite(sprites[index]);
}

}  // namespace

SpritePtr StarRankingActivityUtils::GetLevelIcon(int level) {
    return ResourceLoader::Load<Sprite>(fmt::format("Textures/StarRank/{}", level));
}

// The arrows and the incoming badge stay hidden until a caller asks for them.
void StarRankingActivityLevelItem::onCreate() {
    objUp->setActive(false);
    objDown->setActive(false);
    imgChange->setActive(false);
}

// 1 shows the up arrow and -1 the down arrow; any other value hides both.
void StarRankingActivityLevelItem::SetUpDownIcon(int value) {
    objUp->setActive(value == 1);
    objDown->setActive(value == -1);
}

void StarRankingActivityLevelItem::SetLevel(int lv) {
    imgBackground->setSprite(StarRankingActivityUtils::GetLevelIcon(lv));
}

void StarRankingActivityLevelItem::PlayChangeAni(int lastLevel, int curLevel) {
    if (lastLevel == curLevel) return;
    imgChange->setSprite(StarRankingActivityUtils::GetLevelIcon(curLevel));
    imgChange->setActive(true);
    changeIn = tween::moveLocalX(imgChange->node(), 0, changeInSeconds).ease(Ease::OutBack);
    const Ref<Node> old = imgBackground->node();
    oldOut = tween::moveLocalX(old, oldOutTo, oldOutSeconds).ease(Ease::Linear).onComplete({old, [old] {
                                                                                                old->setActive(false);
                                                                                            }});
}

// Stops both tweens, which may still be moving the badges when the component goes.
void StarRankingActivityLevelItem::onDestroy() {
    changeIn.kill();
    oldOut.kill();
}

void StarRankingActivityGift::Init(int rank) {
    node()->setActive(true);
    cfg = nullptr;
    // The first row whose range holds the place wins, both ends included: a condition of {4, 10}
    // covers places 4 to 10. A condition with fewer than two numbers is skipped.
    for (const cf_starRankingReward* row : StarRankingActivityMgr::ins().GetRewards(DB::StarRankingActivity().Level)) {
        if (row->condition.size() >= 2 && row->condition[0] <= rank && rank <= row->condition[1]) {
            cfg = row;
            break;
        }
    }
    // Places 1 to 3 have a box picture each, so place 2 takes bgSp[1]. A later place shares the
    // last picture, and without a prize row its box is hidden.
    if (rank < medalRanks + 1) {
        showSprite(giftImg, bgSp, rank - 1);
    } else if (!cfg) {
        return hide();
    } else if (!bgSp.empty()) {
        giftImg->setSprite(bgSp.back());
    }
    // A locked box returns before the click handler is set below.
    if (isLockBtn) {
        tip->setActive(false);
        MyButtonExtend::SetLockScaleAnim(btn, true);
        return;
    }
    // A medal place without a prize row has nothing to open.
    tip->setActive(cfg != nullptr);
    MyButtonExtend::SetLockScaleAnim(btn, false);
    // Init can run again on the same box, so the handler is replaced and not added a second time.
    btn->onClick.replace({this, &StarRankingActivityGift::openTip});
}

void StarRankingActivityGift::openTip() const {
    if (!cfg) return;
    GUIManager::addPop<StarRankingActivityRewardTip>()->show(*cfg);
}

void StarRankingActivityGift::hide() {
    node()->setActive(false);
    tip->setActive(false);
}

void StarRankingActivityItem::Init(const StarRankingData& data, bool bShowUpDownIcon, bool showGift, bool showLevelItem,
                                   bool showIcon) {
    nameTex->setText(data.name);
    nameGoldPassText->setText(data.name);
    // The name is written to both labels and exactly one is shown: the gold one on the player's
    // own row once the pass is bought.
    const bool inPassStyle = data.isOwn && DB::Pass().isBuy();
    nameGoldPassText->setActive(inPassStyle);
    nameTex->setActive(!inPassStyle);

    rankTex->setText(std::to_string(data.ranking));
    rankTex->setActive(data.ranking > medalRanks);
    rankImg->setActive(data.ranking < medalRanks + 1);
    if (data.ranking < medalRanks + 1) showSprite(rankImg, rankSp, data.ranking - 1);

    scoreTex->setText(std::to_string(data.score));
    // In the background and score lists, index 0 is the player's own look and 1 is that of the
    // others.
    const int look = data.isOwn ? 0 : 1;
    showSprite(bgImg, bgSp, look);
    showSprite(scoreImg, scoreSp, look);
    showSprite(iconImg, iconSp, DB::StarRankingActivity().RankType);

    StarRankingActivityMgr& manager = StarRankingActivityMgr::ins();
    if (bShowUpDownIcon) danGradingItem->SetUpDownIcon(manager.DanGradingConditionBy(data.ranking));
    danGradingItem->SetLevel(data.level);
    if (!showLevelItem) danGradingItem->node()->setActive(false);
    if (!showIcon) iconImg->setActive(false);

    // Init switches the box's node on and hide switches it off, so each branch sets it whatever
    // the row showed before.
    if (showGift) {
        gift->Init(data.ranking);
    } else {
        gift->hide();
    }
}
