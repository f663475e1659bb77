/*
 * Animates a card into and out of the order strip. The flag isInStrip makes repeated calls
 * harmless and flips as soon as a move starts, not when its animation ends.
 */
#include "board/screens/hud/StripCard.h"

#include "board/live/GBattle.h"
#include "framework/widgets/CustomGrid.h"
#include "framework/widgets/MyButton.h"
#include "platform/animation/Tween.h"

namespace {

constexpr float growSeconds = 0.65f;
constexpr float shrinkSeconds = 0.35f;

}  // namespace

void StripCard::enterStrip() {
    if (std::exchange(isInStrip, true)) return;
    MyButtonExtend::SetLockScaleAnim(btn, false);
    setActive(true);
    // Stops a shrink still running, whose completion would hide the card just called back.
    tween::killAll(bg);
    bg->setScale(0);
    tween::scale(bg, 1, growSeconds).ease(Ease::OutBack);
    battle->orderGrid()->insertItem(gridItem, 0);
}

void StripCard::leaveStrip(bool immediately) {
    if (!std::exchange(isInStrip, false)) return;
    MyButtonExtend::SetLockScaleAnim(btn, true);
    // The place in the grid is given up before the shrink, so a card called back meanwhile can be
    // inserted anew.
    battle->orderGrid()->removeItem(gridItem);
    tween::killAll(bg);
    if (immediately) return setActive(false);
    tween::scale(bg, 0, shrinkSeconds).onComplete({this, [this] { setActive(false); }});
}
