/*
 * Shows a speech bubble at a given spot, on top of FloatingTip's life cycle. In show, the position
 * and the text must be set before fitBubble, which measures both.
 */
#include "shell/dialogs/TalkTip.h"

#include "platform/core/PerRun.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"

COMPONENT(TalkTip);

namespace {
PerRun<Ref<TalkTip>> ins;
}

void TalkTip::show(Vec2 position, std::string_view msg, bool autoClose) {
    if (!isOnScreen(*ins)) *ins = create("Prefabs/TalkTip")->get<TalkTip>();
    TalkTip& tip = **ins;
    tip.self().setWorldPosition(position);
    tip.setMessage(msg);
    tip.fitBubble();
    tip.appear(autoClose);
}

void TalkTip::hide() {
    if (*ins) (*ins)->close();
}

void TalkTip::fitBubble() {
    constexpr float width = 354;
    constexpr float heightAroundText = 70;
    constexpr float screenMargin = 12;
    bg->setSize({width, msgTxt->preferredHeight() + heightAroundText});

    // Near a side of the screen the bubble moves inwards, and its tail stays on the spot.
    const float x = self().canvasPosition().x;
    // On a canvas 1080 wide the limit is (1080 - 354) / 2 - 12 = 351. A tip at x = 500 is clamped
    // to 351, so the bubble shifts by -149.
    const float limit = (Viewport::canvasSize().x - width) / 2 - screenMargin;
    bg->setLocalX(std::clamp(x, -limit, limit) - x);
}
