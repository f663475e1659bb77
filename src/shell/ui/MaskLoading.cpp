#include "shell/ui/MaskLoading.h"

#include "framework/motion/ActionFade.h"
#include "platform/core/PerRun.h"
#include "shell/ui/GUIManager.h"

namespace {
PerRun<Ref<ActionFade>> actFade;
}

void MaskLoading::initCheck() {
    if (!*actFade) *actFade = GUIManager::make("MaskLoading", nullptr)->get<ActionFade>("LoadingMask");
}

void MaskLoading::showAndHide(float halfTime, Callback<> halfCall, Callback<> endCall) {
    initCheck();
    const Ref<ActionFade> mask = *actFade;
    const auto hide = [mask, endCall] {
        mask->setActive(false);
        endCall();
    };
    mask->setActive(true);
    mask->fade(halfTime, 1, [=] {
        // The way out is set first: `halfCall` may start another change, which then takes the mask over.
        mask->fade(halfTime, 0, hide);
        halfCall();
    });
}

bool MaskLoading::isShowing() {
    return *actFade && (*actFade)->node()->isActive();
}
