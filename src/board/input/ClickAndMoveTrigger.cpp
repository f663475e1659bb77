/*
 * Keeps a dragged node under the pointer, held within half the canvas size on either side of the
 * centre.
 */
#include "board/input/ClickAndMoveTrigger.h"

#include "platform/scene/Viewport.h"

void ClickAndMoveTrigger::getPos(const PointerEvent& event) {
    const Vec2 reach = Viewport::canvasSize() / 2.f;
    self().setCanvasPosition(
        {std::clamp(event.position.x, -reach.x, reach.x), std::clamp(event.position.y, -reach.y, reach.y)});
}
