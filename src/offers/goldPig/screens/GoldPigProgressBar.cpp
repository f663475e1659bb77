/*
 * Adds gems to the pig's stored amount and shows the new fill on a bar that slides in and out
 * again. Show stores the capped amount at once, while the slide runs, and onSlideEnd then reads
 * that stored amount to decide whether the pig's dialog is queued. With a full pig, Show returns
 * without sliding.
 */
#include "offers/goldPig/screens/GoldPigProgressBar.h"

#include "config/cf_const.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/utils/GUtils.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

COMPONENT(GoldPigProgressBar);

namespace {
constexpr float slideSeconds = 0.3f;
constexpr float shownSeconds = 2;
constexpr float shownX = 60;
}  // namespace

int GoldPigProgressBar::gear(int index) {
    const std::vector<int> gears = GUtils::strSplit2Int(cf_const::values().goldPigGiftGear, '|');
    // The second gear divides the bar's fill, so a value below 1 is turned away here along with a
    // list that is too short.
    if (gears.size() < 2 || gears[1] < 1) {
        Log::error("goldPigGiftGear needs two gears: {}", cf_const::values().goldPigGiftGear);
        return index == 0 ? 1 : 1;
    }
    return gears[index];
}

bool GoldPigProgressBar::canPop() {
    return DB::User().GoldPigAmount < gear(1);
}

void GoldPigProgressBar::Show(int amount) {
    if (!canPop()) return;
    if (!self().isActive()) {
        // It comes in from where the template puts it, off the board's edge.
        if (!restPosition) restPosition = ImageObj->anchoredPosition();
        ImageObj->setAnchoredPosition(*restPosition);
        self().setActive(true);
    }
    // A second Show during a slide replaces the running sequence, so the earlier onSlideEnd can't
    // hide the bar halfway through the new one.
    aniSquence.kill();
    aniSquence = tween::sequence(this)
                     .append(tween::moveAnchoredX(ImageObj, shownX, slideSeconds))
                     .insert(shownSeconds, tween::moveAnchoredX(ImageObj, -shownX, slideSeconds))
                     .appendCallback({this, &GoldPigProgressBar::onSlideEnd});

    const int full = gear(1);
    curGoldPigAmount = DB::User().GoldPigAmount + amount;
    // With 95 held, 10 added and a full gear of 100, the sum 105 is cut to 100 and the fill is 1.
    const int kept = std::min(curGoldPigAmount, full);
    const float fill = static_cast<float>(kept) / static_cast<float>(full);
    handle->setFillAmount(fill);
    if (progress) progress->setValue(fill);
    DB::User().GoldPigAmount = kept;
    if (skeleton) {
        if (const Ref<Animator> animator = skeleton->get<Animator>()) animator->play("into", false, 0);
    }
}

void GoldPigProgressBar::onSlideEnd() {
    if (!canPop()) GoldPigPop::queue();
    aniSquence.kill();
    self().setActive(false);
}
