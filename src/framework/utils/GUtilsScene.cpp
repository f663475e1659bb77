/*
 * Runs countdowns on texts and images and finds or makes named nodes. The timers differ only in
 * the `show` callback they hand to `countDown`, which owns the clamping, the tween and the final
 * action.
 */
#include "framework/utils/GUtilsScene.h"

#include "framework/motion/TweenMgr.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace GUtils {
namespace {

Tween countDown(const Ref<Object>& display, int64_t sec, Callback<int> show, Callback<> action) {
    constexpr float pauseWhenOver = 0.1f;
    // `show` is not called here, so an image keeps its last fill amount. The action is delayed, so
    // the caller has its empty tween back before it runs.
    if (sec < 1) {
        GTimer::ins().addDelay(std::move(action), pauseWhenOver, "CDTimer 0 deley");
        return {};
    }
    // `start` is both the length in seconds and the first value, so with linear easing the number
    // falls by one each second.
    const int start = static_cast<int>(std::min<int64_t>(sec, INT32_MAX));
    show(start);
    return TweenMgr::NumberTo(start, start, 0, std::move(show), display)
        .ease(Ease::Linear)
        .onComplete(std::move(action));
}

}  // namespace

Tween CDTimer(const Ref<Text>& timerTxt, int64_t sec, Callback<> action, std::string exStr) {
    // Also shows the text again if an earlier call hid it.
    timerTxt->setActive(sec >= 1);
    const auto show = [timerTxt, exStr](int left) { timerTxt->setText(exStr + GetFormatTime(left, true)); };
    return countDown(timerTxt, sec, show, std::move(action));
}

Tween CDTimerByTimeStamp(const Ref<Text>& timerTxt, int64_t timeStamp, Callback<> action, std::string exStr) {
    // The clock is read once, here; a stamp already past gives a negative count and takes the path
    // with no time left.
    return CDTimer(timerTxt, timeStamp - GTimeUtils::GetLocalTimeStamp(), std::move(action), std::move(exStr));
}

Tween CDTimerForImage(const Ref<Image>& image, int64_t sec, int64_t totalSec, Callback<> action) {
    // At least 1, to avoid dividing by zero. With 30 of 120 seconds left the fill is 0.25.
    const float total = static_cast<float>(std::max<int64_t>(totalSec, 1));
    const auto show = [image, total](int left) { image->setFillAmount(static_cast<float>(left) / total); };
    return countDown(image, sec, show, std::move(action));
}

Ref<Node> GetDontDestroyObject(std::string_view goName) {
    const Ref<Node> found = Scene::find(goName);
    return found ? found : Node::create(std::string(goName));
}

}  // namespace GUtils
