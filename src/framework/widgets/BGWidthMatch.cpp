/*
 * Works out how much taller than 9:16 the viewport is and hands that factor to a virtual stretch,
 * on creation and again on each resize. The base class scales its whole node evenly, while the
 * derived one scales only the height and applies the inverse to chosen children.
 */
#include "framework/widgets/BGWidthMatch.h"

#include "platform/scene/Viewport.h"

COMPONENT(BGWidthMatchFull);
COMPONENT(BGWidthMatchHeight);

// Unlike a phone's screen, a window can change its shape.
void BGWidthMatchFull::onCreate() {
    fit();
    Viewport::onResized().add({this, &BGWidthMatchFull::fit});
}

void BGWidthMatchFull::onDestroy() {
    Viewport::onResized().remove({this, &BGWidthMatchFull::fit});
}

void BGWidthMatchFull::fit() {
    constexpr float baseScreenScale = 9.f / 16;
    const float nowScreenScale = Viewport::size().x / Viewport::size().y;
    // A 9:20 screen gives 0.5625 / 0.45 = 1.25. A 3:4 screen would give 0.75 and is held at 1, so
    // the background never shrinks.
    const float factor = std::max(baseScreenScale / nowScreenScale, 1.f);
    if (std::exchange(appliedFactor, factor) != factor) stretchBy(factor);
}

void BGWidthMatchFull::stretchBy(float factor) {
    self().setScale(factor);
}

void BGWidthMatchHeight::stretchBy(float factor) {
    const auto restore = [factor](const Ref<Node>& child) {
        // Scales multiply down the tree: a parent at 1.25 and a child at 0.8 come out at 1.
        if (child) child->setScale({1, 1 / factor});
    };
    self().setScale({1, factor});
    std::ranges::for_each(restoreChilds, restore);
    restore(self().find("ReselectParent"));
}
