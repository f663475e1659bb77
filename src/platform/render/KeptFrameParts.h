#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/KeptFrame.h"

// What the kept frame's files share.
namespace keptFrame {

// What a frame of a dialog's rise fills at most, with the shade drawn over the whole screen as it darkens: some ten
// milliseconds of the rasteriser.
constexpr double risingFramePixels = 2.2e6;

// A picture whose colours are already weighed by their opacity, as one drawn onto a clear one is.
inline SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A picture drawn shaded over the shade's colour: its colour weighed by what the shade leaves, which is the picture's
// alpha modulation, and the shade's by its strength.
inline SDL_BlendMode shadedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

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
