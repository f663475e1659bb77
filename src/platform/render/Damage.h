#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/render/Painter.h"

// What a new draw list changes on screen against the one drawn before it, as a few rectangles in pixels. A corner that
// moved less than a fraction of a pixel, or changed its colour by a shade or two, is drawn where it was until it has
// moved further, or until it has stayed so for a while: slow breathing then costs a few frames a second, not all of
// them. What is drawn is the list as this keeps it.
class Damage {
public:
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
        bool overlaps(const Box& other) const {
            return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
                   other.y < y + height;
        }
    };

    // The rectangles that must be drawn again to turn the last list's picture into this one's: those of every
    // triangle that moved, changed colour or picture, where it was and where it is. A list of another shape changes
    // the screen only where the two differ, as far as they can be matched. Empty when nothing changed enough.
    // At rest, when what moves only breathes, a change must be `restCoarseness` times as large before it is drawn:
    // steps of a pixel look as smooth as steps of half a pixel, and come half as often. In a frame that comes between
    // two at rest for what strides across the screen, only what moved further than `strideCoarseness` times as much
    // is drawn, and what breathes waits for the next frame at rest.
    // What lies under a shade at rest, `Shaded`, waits until it changed `shadedCoarseness` times as much: the shade
    // takes half its contrast or more, so that steps of two pixels there look as steps of one do in the open.
    // What changes where an opaque shape drawn after it hides it is left for when it shows again; `over` are such
    // shapes drawn over the whole list. `Exact` draws every change at once, however small, as a list drawn whole
    // would: for checking the kept picture against one.
    enum class Pace : uint8_t { Full, Rest, Shaded, Stride, Exact };
    // The pace of what lies under a shade in a frame of this pace: as the shade takes half the contrast, what breathes
    // there while a dialog rises over it steps as far as in the open at rest, and at rest twice as far.
    static Pace underShade(Pace pace) {
        return pace == Pace::Rest ? Pace::Shaded : pace == Pace::Full ? Pace::Rest : pace;
    }
    std::vector<Box> since(const DrawList& now, Box screen, Pace pace = Pace::Full,
                           std::span<const DrawList::Opaque> over = {});
    // Adds the box to the list, joined with those it overlaps, keeping to the most allowed.
    static void gather(std::vector<Box>& boxes, Box box);
    // A box cut around the largest part of it that one opaque shape of a list hides, drawn after the vertex given:
    // that part, and the pieces of the box above and below it and to either side of it. A part smaller than an eighth
    // of the box, or than `leastHidden`, is not cut out: the box stays whole. With `latest`, the part is the one that
    // the shape drawn last among those that hide enough hides, as nothing drawn before that shape shows in it.
    struct Cut {
        std::optional<Box> hidden;
        std::vector<Box> around;
    };
    static Cut cutAroundHidden(const DrawList& list, const Box& box, int after = -1, bool latest = false);
    static constexpr int64_t leastHidden = 32 * 32;
    // The list to draw: the new one, with the corners that changed too little still where they were drawn.
    const std::vector<Painter::Vertex>& drawnVertices() const { return vertices; }
    // Whether the renderer cuts a picture to whole texels of its page, as the software renderer does: a corner that
    // samples its page across the edge of a texel then changes what is drawn however little it moved.
    void samplesWholeTexels(bool whole) { wholeTexels = whole; }
    // The next list is compared with nothing: all of it is drawn.
    void forget() {
        known = false;
        hiddenBelow.clear();
    }

    // At most this many rectangles; beyond it the two that cost least together are joined. A board at rest breathes
    // in many small places far apart, which a few rectangles could hold only by joining them into large ones.
    static constexpr size_t mostBoxes = 12;
    // In pixels, in steps of a colour's 255, and as a share of a picture page: half a pixel of the smallest.
    static constexpr float leastMove = 0.5f;
    static constexpr int leastShade = 3;
    static constexpr float leastSlide = 1.0f / 4096;
    // Less than this, in pixels and as a share of a picture page, is no change at all, however long it lasts.
    static constexpr float leastNoticed = 1.0f / 1024;
    static constexpr float leastNoticedSlide = 1.0f / 65536;
    // A smaller change that lasts this many lists is drawn all the same, so that what came to rest is drawn exactly;
    // in a frame for a stride, it waits for the next at rest all the same.
    static constexpr int patience = 12;
    static constexpr float restCoarseness = 2;
    static constexpr float shadedCoarseness = 4;
    static constexpr float strideCoarseness = 6;

private:
    std::vector<Painter::Vertex> vertices;
    std::vector<int> indices;
    std::vector<Painter::Batch> batches;
    std::vector<uint8_t> touched;
    bool known = false;
    bool wholeTexels = false;
    int lingering = 0;
    // Where a list of another shape changed under the shapes over it, not drawn yet.
    std::vector<Box> hiddenBelow;
};
