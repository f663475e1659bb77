/*
 * Turns a drag into a scroll value, picks a page on release and eases the content there in
 * lateUpdate. The scroll value grows toward higher pages, and the target is a page number times
 * pageWidth. isDrag and isDamping decide whether the pointer or the easing moves the content.
 */
#include "framework/widgets/PageView.h"

#include "platform/core/FrameTime.h"

COMPONENT(PageView);

void PageView::SetPageView(int _pageCount, int _pageWidth) {
    pageCount = _pageCount;
    pageWidth = static_cast<float>(_pageWidth);
}

void PageView::onPotentialDrag(const PointerEvent&) {
    // A touch stops a running snap where it stands, before any drag has begun.
    currentVelocity = 0;
    isDamping = false;
}

void PageView::onDragStart(const PointerEvent&) {
    currentVelocity = 0;
    isDrag = true;
}

void PageView::onDrag(const PointerEvent& event) {
    _currentMovementValue += advanceOf(event);
    noteVelocity(event);
    placeContent();
}

void PageView::onDragEnd(const PointerEvent& event) {
    isDrag = false;
    isDamping = true;
    // Must come before the page is chosen, since pageToSnapTo reads this velocity.
    noteVelocity(event);

    // Three pages allow 0 to 2. Without a page count the snap is not limited, and no index is
    // stored or reported.
    const int page = pageCount < 1 ? pageToSnapTo() : std::clamp(pageToSnapTo(), 0, pageCount - 1);
    _targetMovementValue = static_cast<float>(page) * pageWidth;
    if (pageCount < 1) return;
    _currentPageIndex = page;
    onPageIndexChange(page);
}

void PageView::lateUpdate() {
    constexpr float restingSpeed = 1;
    constexpr float closeEnough = 0.001f;

    // A tap that caught a snap halfway lets it finish once the finger is gone.
    if (Input::touchCount() == 0 && _currentMovementValue != _targetMovementValue) isDamping = true;
    if (isDrag || !isDamping) return;

    _currentMovementValue =
        smoothDamp(_currentMovementValue, _targetMovementValue, currentVelocity, elasticity, FrameTime::delta());
    if (std::abs(currentVelocity) < restingSpeed) currentVelocity = 0;
    if (std::abs(_targetMovementValue - _currentMovementValue) < closeEnough) {
        // Landing exactly on the target keeps the inequality test above from starting the easing
        // again on every frame.
        _currentMovementValue = _targetMovementValue;
        isDamping = false;
    }
    placeContent();
}

float PageView::advanceOf(const PointerEvent& event) const {
    // Dragging left by 20 gives a delta.x of -20 and so an advance of 20 toward the next page.
    return direction == PageDirection::Horizontal ? -event.delta.x : event.delta.y;
}

void PageView::noteVelocity(const PointerEvent& event) {
    currentVelocity = FrameTime::delta() > 0 ? advanceOf(event) / FrameTime::delta() : 0;
}

int PageView::pageToSnapTo() const {
    const float page = pageWidth > 0 ? _currentMovementValue / pageWidth : 0;
    const int below = static_cast<int>(std::floor(page));
    const int above = static_cast<int>(std::ceil(page));
    // With a threshold of 0.4, a forward flick at page 1.3 falls back to 1, and at 1.5 goes on to
    // 2. A backward flick mirrors this: at 1.7 it returns to 2, at 1.5 it goes to 1. Slower
    // releases take the nearest page.
    if (currentVelocity > velocityThreshold) return page - below > threshold ? above : below;
    if (currentVelocity < -velocityThreshold) return above - page > threshold ? below : above;
    return static_cast<int>(std::lrint(page));
}

void PageView::placeContent() {
    Vec2 position = content->anchoredPosition();
    if (direction == PageDirection::Horizontal) {
        position.x = contentOffset - _currentMovementValue;
    } else {
        position.y = _currentMovementValue - contentOffset;
    }
    content->setAnchoredPosition(position);
}
