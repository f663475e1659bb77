/*
 * Listens to the toggle's own value signal to fade the check mark and play a sound, and can hold
 * back clicks until the clock check passes.
 */
#include "framework/widgets/MyToggle.h"

#include "framework/time/GTimeServer.h"
#include "framework/widgets/WidgetHooks.h"
#include "platform/animation/Tween.h"

COMPONENT(MyToggle);

void MyToggle::onCreate() {
    Toggle::onCreate();
    shownOn = isOn();
    onValueChanged.add({this, &MyToggle::cgFade});
    // shownOn already equals the value here, so this call starts no fade, though a toggle that
    // begins on does play the sound.
    cgFade(isOn());
}

void MyToggle::onDestroy() {
    onValueChanged.remove({this, &MyToggle::cgFade});
    if (checkMark) tween::killAll(checkMark);
}

void MyToggle::cgFade(bool _isOn) {
    constexpr float fadeTime = 0.1f;
    const bool hasChanged = std::exchange(shownOn, _isOn) != _isOn;
    if (checkMark && hasChanged && transition == ToggleTransition::Fade) {
        // The base has already snapped the mark to its end.
        tween::killAll(checkMark);
        // Put back to the opposite end, or the fade would have no distance left to cover.
        checkMark->setAlpha(_isOn ? 0 : 1);
        tween::fade(checkMark, _isOn ? 1 : 0, fadeTime);
    }
    if (_isOn) WidgetHooks::installed().playTap();
}

void MyToggle::onPointerClick(const PointerEvent& event) {
    if (!needServerTime || GTimeServer::CheckServerTime()) Toggle::onPointerClick(event);
}
