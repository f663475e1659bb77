/*
 * Shows or hides the panel on a click and moves the button on a drag. Both share isDragging: a
 * click is ignored until onDragEnd clears it, so the click closing a drag must arrive before that
 * call.
 */
#include "devtools/GMButton.h"

#include "platform/scene/Node.h"

COMPONENT(GMButton);

void GMButton::start() {
    ClickAndMoveTrigger::start();
    isShow = false;
    if (panel) panel->setActive(false);
}

void GMButton::onPointerClick(const PointerEvent&) {
    if (isDragging) return;
    isShow = !isShow;
    if (panel) panel->setActive(isShow);
}

void GMButton::onDragStart(const PointerEvent&) {
    isDragging = true;
}

void GMButton::onDrag(const PointerEvent& event) {
    getPos(event);
}

void GMButton::onDragEnd(const PointerEvent&) {
    isDragging = false;
}
