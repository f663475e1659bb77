/*
 * Floats notices above the pops, with the life cycle in FloatingTip and the toast in StoryTip.
 * show reuses the tip on screen or creates one, places it and sets its text, then calls appear,
 * which restarts the animation and the timer.
 */
#include "shell/dialogs/StoryTip.h"

#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Tween.h"
#include "platform/ui/Button.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StoryTip);

namespace {

constexpr float bornScale = 0.3f;
constexpr float scaleTime = 0.2f;
constexpr float showTime = 3;

PerRun<Ref<StoryTip>> ins;

}  // namespace

void FloatingTip::onCreate() {
    closeBtn->onClick.add({this, &FloatingTip::close});
}

void FloatingTip::onDestroy() {
    // The tip can go before its time is up, and the timer must not call it then.
    GTimer::ins().removeDelay({this, &FloatingTip::close});
}

Ref<Node> FloatingTip::create(const std::string& resource) {
    return GUIManager::LoadResource(resource)->instantiate(GUIManager::popContainer());
}

bool FloatingTip::isOnScreen(const Ref<FloatingTip>& tip) {
    // A node already marked for destruction counts as gone, so that the caller creates a new one.
    return tip && !tip->self().isDoomed();
}

void FloatingTip::setMessage(std::string_view msg) {
    if (!msg.empty()) LanguageExtend::SetLang(msgTxt, msg);
}

void FloatingTip::appear(bool autoClose) {
    // A reused tip may be shrinking after close. That tween must go, or its completion would
    // destroy the node that is being shown again.
    tween::killAll(node());
    self().setScale(bornScale);
    tween::scale(node(), 1.f, scaleTime);
    self().moveToLast();

    // Removed even without autoClose: the timer of the previous message would otherwise close this
    // one early.
    GTimer::ins().removeDelay({this, &FloatingTip::close});
    if (autoClose) GTimer::ins().addDelay({this, &FloatingTip::close}, showTime, "StoryTip");
}

void FloatingTip::close() {
    tween::scale(node(), 0.f, scaleTime).onComplete({node(), &Node::destroy});
}

void StoryTip::show(float y, std::string_view msg) {
    if (!isOnScreen(*ins)) *ins = create("Prefabs/StoryTip")->get<StoryTip>();
    StoryTip& tip = **ins;
    tip.self().setWorldPosition({0, y});
    tip.setMessage(msg);
    tip.appear(true);
}
