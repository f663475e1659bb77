#include "platform/render/Painter.h"

#include <cmath>

#include "platform/scene/SceneWalk.h"

void Painter::runWith(const PlacedNode& placed) {
    const Placement* const standing = placementOfWhole(placed);
    const Node* const root = standing && !standing->isTurned ? placed.whole : nullptr;
    if (root == (run ? run->root : nullptr)) return;
    endRun();
    if (!root) return;
    // So many scenes after it last moved, it has settled.
    constexpr int settlingScenes = 3;
    const Vec2 origin = placed.wholeTransform.origin;
    const Vec2 exact{canvasCenter.x + origin.x * scale, canvasCenter.y - origin.y * scale};
    // It stands on whole pixels, wherever it moves: a picture of it moved by whole pixels is as sharp as
    // its pieces drawn where they are, and where it comes to rest it need not be drawn again.
    runNudge = Vec2(std::round(exact.x), std::round(exact.y)) - exact;
    run = Whole{.root = root,
                .firstBatch = batches.size(),
                .origin = exact + runNudge,
                .alpha = placed.wholeAlpha,
                .isSettled = standing->stillScenes >= settlingScenes,
                .hasMoved = standing->hasMoved,
                .isOpening = !splitsLargeShapes && isShaded && !placements.contains(root)};
    startsBatch = true;
}

const Painter::Placement* Painter::placementOfWhole(const PlacedNode& placed) {
    if (!placed.whole) return nullptr;
    const auto [seen, isNew] =
        placedNow.try_emplace(placed.whole, Placement{placed.wholeTransform, placed.wholeAlpha, 0, false});
    if (!isNew) return &seen->second;
    Placement& now = seen->second;
    const auto before = placements.find(placed.whole);
    if (before == placements.end()) return &now;
    // The picture is only moved and faded: one that grows or turns is drawn anew all the same.
    const Affine& was = before->second.transform;
    now.isTurned = was.xAxis != now.transform.xAxis || was.yAxis != now.transform.yAxis;
    const bool isStill = before->second.alpha == now.alpha && was.origin == now.transform.origin;
    now.stillScenes = isStill ? before->second.stillScenes + 1 : 0;
    now.hasMoved = !isStill;
    return &now;
}

void Painter::endRun() {
    if (run && batches.size() > run->firstBatch) {
        run->endBatch = batches.size();
        wholes.push_back(std::move(*run));
        startsBatch = true;
    }
    run.reset();
}
