/*
 * Builds the reward cells, discount label and countdown for whichever dialog passes in its nodes.
 * Nothing is kept here: the caller owns the cell list and the returned tween, and must kill the
 * tween when it no longer wants the countdown.
 */
#include "offers/gifts/screens/GiftPopParts.h"

#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/motion/TweenMgr.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Format.h"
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
    // The list is emptied before its cells are destroyed, so it never holds dead nodes.
    for (const Ref<Node>& cell : std::exchange(cells, {})) cell->destroyNow();
    const Ref<Node> pattern = GUIManager::LoadResource(rewardCell)->instantiate(content);
    pattern->setActive(false);
    cells = RewardUtils::setContentShowItems(content, pattern, rewards, true);
    // The pattern is only for making the cells; left in place it would stay in the content as an
    // extra hidden child.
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

std::string leftText(int64_t seconds) {
    constexpr int64_t hour = 3600;
    constexpr int64_t day = 24 * hour;
    // 172799 seconds still show as a clock; 190000 give 2 days and 17200 seconds over, so 4 hours.
    if (seconds < 2 * day) return GUtils::GetFormatTime(seconds, true);
    return formatText(GWord::get("Offer_DaysHours"), seconds / day, seconds % day / hour);
}

Tween countdownTo(const Ref<Text>& text, int64_t timeStamp, Callback<> action) {
    constexpr float pauseWhenOver = 0.1f;
    const int64_t left = timeStamp - GTimeUtils::GetLocalTimeStamp();
    text->setActive(left >= 1);
    if (left < 1) {
        // An offer already over still runs the action, but shortly after this call returns, so the
        // caller can finish its own setup first. The empty tween returned has no hold on that
        // timer.
        GTimer::ins().addDelay(std::move(action), pauseWhenOver, "CDTimer 0 deley");
        return {};
    }
    // The tween counts in int, so a longer wait is capped rather than overflowing.
    const int start = static_cast<int>(std::min<int64_t>(left, INT32_MAX));
    const Callback<int> show{[text](int seconds) { text->setText(leftText(seconds)); }};
    // Fills the text at once instead of leaving the old words until the tween's first step.
    show(start);
    // Start serves as both value and duration: 90 runs to 0 in 90 seconds, and only a linear ease
    // keeps that at one per second.
    return TweenMgr::NumberTo(start, start, 0, show, text).ease(Ease::Linear).onComplete(std::move(action));
}

}  // namespace GiftPopParts
