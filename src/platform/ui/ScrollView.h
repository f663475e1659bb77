#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/Input.h"

// Moves its content by drag, fling and wheel. The content is anchored and docked at the top or at the left.
class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    Signal<> onScrolled;

    // How far the content has moved from its start, and how far it can.
    float offset() const;
    void setOffset(float distance);
    float maxOffset() const;
    // The same from 0 at the top or left to 1 at the other end.
    float progress() const;
    void setProgress(float fraction) { setOffset(fraction * maxOffset()); }
    // Glides there, beginning after a wait.
    void glideTo(float distance, float seconds, float after = 0);
    // Moves at once so that a node of the content is in view, as far as the content can move.
    void reveal(const Node& inside);
    void stopMoving();
    bool isDragging() const { return dragging; }

    void update() override;
    void onDisable() override;
    bool acceptsDrag(Vec2 direction) const override;
    void onPotentialDrag(const PointerEvent& event) override;
    void onDragStart(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;
    void onWheel(float notches) override;

    Ref<Node> FIELD(content);
    bool FIELD(horizontal);
    // The content stops dead at its ends, where it would give and spring back.
    bool FIELD(clamped);

protected:
    int axis() const { return horizontal ? 0 : 1; }
    virtual void onMoved() {}

private:
    void moveTo(float distance);

    float velocity = 0;
    float offsetLastFrame = 0;
    bool dragging = false;
};
