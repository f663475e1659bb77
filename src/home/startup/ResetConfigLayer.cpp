#include "home/startup/ResetConfigLayer.h"

#include "config/cf_const.h"
#include "config/labels/UserLabelManager.h"
#include "framework/motion/TweenMgr.h"
#include "home/LayerHome.h"
#include "platform/animation/Tween.h"
#include "platform/ui/Slider.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ResetConfigLayer);

namespace {
constexpr float totalLoadingTime = 1;
constexpr float firstAlpha = 0.2f;
constexpr float fadeInSeconds = 0.3f;
}  // namespace

// The screen comes in from faint, as the loading screen does, so that its first frame does not wait for its large
// pictures, which the picture threads decode meanwhile.
void ResetConfigLayer::onCreate() {
    node()->setAlpha(firstAlpha);
    tween::fade(node(), 1, fadeInSeconds);
}

void ResetConfigLayer::start() {
    Velmo::UserLabel::UserLabelManager::Instance().isNeedRefreshConfig = false;
    sliderProgress->setValue(0);
    startRoutine(reloadConstants());
    TweenMgr::NumberToF(totalLoadingTime, 0, totalLoadingTime, {this, &ResetConfigLayer::showProgress}, this)
        .onComplete({this, &ResetConfigLayer::completeProgress});
    TopBar::changeLayer();
}

Routine ResetConfigLayer::reloadConstants() {
    co_await nextFrame();
    // The player goes home with the old constants rather than stay here for good.
    guarded(cf_const::Init);
    _isLoadingCompleted = true;
    tryChangeToHome();
}

void ResetConfigLayer::showProgress(float seconds) {
    sliderProgress->setValue(std::floor(seconds / totalLoadingTime * 100) / 100);
}

void ResetConfigLayer::completeProgress() {
    _isProgressCompleted = true;
    tryChangeToHome();
}

void ResetConfigLayer::tryChangeToHome() {
    if (_isLoadingCompleted && _isProgressCompleted && !std::exchange(_isChangeLayer, true)) {
        GUIManager::changeLayer<LayerHome>(false);
    }
}
