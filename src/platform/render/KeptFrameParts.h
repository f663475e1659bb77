#pragma once

#include <SDL.h>

#include <optional>
#include <span>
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

// Each box of the picture kept shaded that is shaded anew costs the main thread some fifty microseconds, far more
// than the rasteriser spends filling a few hundred of its pixels: boxes that lie close are shaded as one where that
// fills no more than so many pixels besides theirs.
inline constexpr int64_t shadingBoxPixels = 512;

// Each piece that a box is drawn in costs the driver's setup of a draw for each batch that reaches it, which on the
// main thread costs more than the rasteriser spends filling this many of the pixels that a cut leaves undrawn.
inline constexpr int64_t piecePixels = 2048;

// Joins the boxes that lie so close that the one round both holds no more than `nearPixels` that neither holds, as
// long as it meets no other: the glyphs of a label, or the parts of a row scrolled that a panel's middle left apart,
// are then drawn again in one clip instead of one each.
inline constexpr int64_t nearPixels = 1024;
void joinNear(std::vector<Damage::Box>& boxes);

// The box as the pieces to draw it in: where an opaque shape of the list hides a large part of it, that part first, in
// which only what is drawn from that shape on shows, then the pieces around it, each cut so again, `cuts` deep: a
// panel's edge beside its middle, such as where a swaying picture reaches out of it, lies beside one shape that hides
// the panel's middle row and under another that hides its middle column. A part is cut out only where what it leaves
// undrawn, the part itself and the shapes under it, holds `piecePixels` for each piece that cutting it adds, so that a
// small box is not drawn as a dozen slivers.
std::vector<Damage::Box> piecesOf(const DrawList& list, const Damage::Box& box, int cuts);
// The same for a box drawn whole, such as a screen's first frame, cut deeper: the part cut out is cut again around
// what lies over it, as a dialog's panel that hides the backdrop is around the list's well on it, and so on down, and
// of the part that the shape drawn last hides and the largest part that one hides, the one that leaves more undrawn
// is cut out, counting the opaque layers under it, such as the panel's, as well as the triangles that reach over it.
std::vector<Damage::Box> wholePiecesOf(const DrawList& list, const Damage::Box& box, int cuts);

// The runs of tiles to shade, given for each row of tiles from the top, with those that lie close joined. What a
// shaded pixel holds depends on the source's pixel alone, so a box shaded again where it holds the source shaded
// already holds the same bits. The stale parts of the tiles by a dialog's edge, or beside it all down the screen, are
// so shaded in a few boxes instead of one for each row of tiles, or for each tile.
std::vector<Damage::Box> joinedClose(const std::vector<std::vector<Damage::Box>>& rows);

// Pixels filled in a frame by the new pictures drawn in bands: some six milliseconds of Mesa's software rasteriser on
// a phone-sized window.
inline constexpr double bandPixels = 2e6;

// Where the batch's vertices begin, and its indices; past the last batch, the list's end.
inline int firstVertexOf(const DrawList& list, size_t batch) {
    return batch < list.batches.size() ? list.batches[batch].firstVertex : static_cast<int>(list.vertices.size());
}

inline int firstIndexOf(const DrawList& list, size_t batch) {
    return batch < list.batches.size() ? list.batches[batch].firstIndex : static_cast<int>(list.indices.size());
}

// The rest of a list that begins with as many shapes as were drawn ahead, from the same pages in the same batches: the
// list without them, which draws from the same vertices, and where those shapes, at its vertices, now differ from
// what was drawn ahead, such as a part that fades in on its own.
struct Rest {
    DrawList list;
    std::vector<Damage::Box> changed;
};
std::optional<Rest> restAfter(const DrawList& list, const std::vector<Painter::Vertex>& vertices, const DrawList& ahead,
                              Damage::Box room);

// What a new picture not begun yet costs its bands: in the rows that hold what was drawn ahead, only the rest of the
// list, and where that changed since, the changed part again.
double costOfPicture(const DrawList& list, const std::optional<DrawList>& ahead, int aheadTop, Damage::Box room);

// Places a run's triangles in its picture, unfaded, as the node stood at the anchor: `list` holds them as the painter
// placed them on the screen, and is given them placed; `bounds`, where they lie in the picture, and `shift`, how far
// they moved to lie there. False if they do not fit in the picture's room.
bool placeRun(DrawList& list, std::span<const Painter::Vertex> onScreen,
              std::span<const DrawList::Opaque> opaqueOnScreen, const Painter::Whole& drawn, Vec2 anchor, Vec2 corner,
              Damage::Box room, Vec2& shift, Rect& bounds);

// Where a new picture of a run that lies within those bounds on the screen begins, and its room: as large as what it
// holds, with its rim, and no larger than the screen and the room around it. Where it reaches an edge of the screen,
// it is cut there, and what rises or slides in from beyond comes into the picture as it moves: on that side, and on
// every side once it has outgrown a picture (`grows`), the picture reaches as far as the room around the screen.
void roomFor(const Rect& bounds, Damage::Box screen, bool grows, Vec2& corner, Damage::Box& room);
// The room around the screen on each side that a picture may reach into, in pixels.
SDL_Point marginOf(Damage::Box screen);

}  // namespace keptFrame
