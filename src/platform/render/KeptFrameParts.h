#pragma once

#include <optional>
#include <vector>

#include "platform/render/KeptFrame.h"

// What the kept frame's files share.
namespace keptFrame {

// What a frame of a dialog's rise fills at most, with the shade drawn over the whole screen as it darkens: some ten
// milliseconds of the rasteriser.
constexpr double risingFramePixels = 2.2e6;

// The batches of the list from one to another, as a list of their own.
inline DrawList batchesOf(const DrawList& list, size_t first, size_t end) {
    return list.before(end).from(first);
}

// The box in pixels as a rectangle.
inline Rect areaOf(const Damage::Box& box) {
    return {{static_cast<float>(box.x), static_cast<float>(box.y)},
            {static_cast<float>(box.x + box.width), static_cast<float>(box.y + box.height)}};
}

// The corner of the shade that the list begins with, where it is one flat quad of one colour over the whole box, such
// as the one behind a dialog; drawn from the white middle of a disc, as every box is.
std::optional<Painter::Vertex> flatShadeOver(const DrawList& above, const std::vector<Painter::Vertex>& vertices,
                                             const Damage::Box& box);

}  // namespace keptFrame
