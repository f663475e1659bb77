#pragma once

#include "board/input/ClickAndMoveTrigger.h"
#include "platform/core/Fields.h"

// A button that the developer drags anywhere on the canvas and taps to show or hide its panel. The tap that ends a
// drag does not count.
class GMButton : public ClickAndMoveTrigger {
public:
    OptionalRef<Node> FIELD(panel);
    OptionalRef<Node> FIELD(button);
    bool isShow = false;
    bool isDragging = false;

    void start() override;
    void onPointerClick(const PointerEvent& event) override;
    void onDragStart(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;
};
