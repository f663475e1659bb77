#pragma once

#include "platform/scene/Input.h"

// The base of things that are tapped, and dragged about within the canvas.
class ClickAndMoveTrigger : public Component, public PressHandler, public DragHandler {
protected:
    // Puts the node under the pointer.
    void getPos(const PointerEvent& event);
};
