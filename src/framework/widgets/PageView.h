#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/Input.h"

NAMED_ENUM(PageDirection, Horizontal, Vertical);

// Scrolls its content by dragging, and snaps to a whole page on release.
class PageView : public Component, public DragHandler {
public:
    // On every release, also when the page stays the same.
    Signal<int> onPageIndexChange;
    Ref<Node> FIELD(content);

    void SetPageView(int _pageCount, int _pageWidth);
    int currentPageIndex() const { return _currentPageIndex; }

    void lateUpdate() override;
    void onPotentialDrag(const PointerEvent& event) override;
    void onDragStart(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;

private:
    // How far the pointer's movement scrolls toward higher pages.
    float advanceOf(const PointerEvent& event) const;
    void noteVelocity(const PointerEvent& event);
    int pageToSnapTo() const;
    void placeContent();

    PageDirection FIELD(direction, PageDirection::Horizontal);
    // Roughly the seconds that a snap takes.
    float FIELD(elasticity, 0.1f);
    // The share of a page that a flick must have crossed, and the speed from which a release is one.
    float FIELD(threshold, 0.4f);
    float FIELD(velocityThreshold, 30);
    int FIELD(pageCount);
    float FIELD(pageWidth, 100);
    float FIELD(contentOffset);

    float currentVelocity = 0;
    float _currentMovementValue = 0;
    float _targetMovementValue = 0;
    int _currentPageIndex = 0;
    bool isDrag = false;
    bool isDamping = true;
};
