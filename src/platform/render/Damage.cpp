#include "platform/render/Damage.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace {

using Box = Damage::Box;

// A triangle's pixels, with one more on each side for its smoothed edges.
struct Bounds {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void add(const Painter::Vertex& corner) {
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
    }
    Box box() const {
        const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
        return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
    }
};

int64_t area(const Box& box) {
    return int64_t{box.width} * box.height;
}

Box joined(const Box& a, const Box& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::optional<Box> within(const Box& box, const Box& screen) {
    const int left = std::max(box.x, screen.x), top = std::max(box.y, screen.y);
    const int right = std::min(box.x + box.width, screen.x + screen.width);
    const int bottom = std::min(box.y + box.height, screen.y + screen.height);
    if (right <= left || bottom <= top) return std::nullopt;
    return Box{left, top, right - left, bottom - top};
}

// Whether two corners draw the same. What the arithmetic of placing them leaves, such as the parts of a dialog placed
// again as the dialog moves on whole pixels, a hundred-thousandth of a pixel here and there, is no change: drawn again
// after a while all the same, it would draw the whole dialog again for nothing that shows. The software renderer cuts
// a picture to whole texels of its page, so that there a corner that samples its page across the edge of a texel draws
// otherwise however little it moved, as a picture cut at the canvas's edge does as it slides: `texels`, the page's
// size, is given then.
bool same(const Painter::Vertex& a, const Painter::Vertex& b, Vec2 texels = Vec2(0)) {
    if (std::memcmp(&a, &b, sizeof(a)) == 0) return true;
    const auto near = [](float x, float y, float least) { return std::abs(x - y) < least; };
    const bool isNear = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && near(a.x, b.x, Damage::leastNoticed) &&
                        near(a.y, b.y, Damage::leastNoticed) && near(a.u, b.u, Damage::leastNoticedSlide) &&
                        near(a.v, b.v, Damage::leastNoticedSlide);
    if (!isNear || texels.x <= 0) return isNear;
    return std::floor(a.u * texels.x) == std::floor(b.u * texels.x) &&
           std::floor(a.v * texels.y) == std::floor(b.v * texels.y);
}

// The sizes of the pages that a list draws from, looked up as they are asked for; none where the renderer does not cut
// pictures to whole texels.
class PageSizes {
public:
    explicit PageSizes(bool wholeTexels) : wholeTexels(wholeTexels) {}
    Vec2 of(SDL_Texture* page) {
        if (!wholeTexels || !page) return Vec2(0);
        const auto known = std::ranges::find(sizes, page, &std::pair<SDL_Texture*, Vec2>::first);
        if (known != sizes.end()) return known->second;
        int width = 0, height = 0;
        SDL_QueryTexture(page, nullptr, nullptr, &width, &height);
        return sizes.emplace_back(page, Vec2(static_cast<float>(width), static_cast<float>(height))).second;
    }
    // Of the page that the batch holding the vertex draws from.
    Vec2 ofVertex(const std::vector<Painter::Batch>& batches, size_t vertex) {
        if (!wholeTexels) return Vec2(0);
        const auto after =
            std::ranges::upper_bound(batches, static_cast<int>(vertex), {}, &Painter::Batch::firstVertex);
        return after == batches.begin() ? Vec2(0) : of(std::prev(after)->page);
    }

private:
    bool wholeTexels;
    std::vector<std::pair<SDL_Texture*, Vec2>> sizes;
};

bool nearlySame(const Painter::Vertex& a, const Painter::Vertex& b, float coarseness = 1) {
    const float move = Damage::leastMove * coarseness, slide = Damage::leastSlide * coarseness;
    const auto shade = [coarseness](uint8_t x, uint8_t y) {
        return static_cast<float>(std::abs(int{x} - int{y})) < Damage::leastShade * coarseness;
    };
    // A picture cut at the edge of a list moves on its page as it breathes.
    const auto onPage = [slide](float x, float y) { return std::abs(x - y) < slide; };
    return std::abs(a.x - b.x) < move && std::abs(a.y - b.y) < move && onPage(a.u, b.u) && onPage(a.v, b.v) &&
           shade(a.r, b.r) && shade(a.g, b.g) && shade(a.b, b.b) && shade(a.a, b.a);
}

// Two boxes that overlap are drawn as one unless that one would hold much that neither does.
bool joinsWell(const Box& a, const Box& b) {
    const std::optional<Box> common = within(a, b);
    const int64_t both = area(a) + area(b) - (common ? area(*common) : 0);
    return 4 * (area(joined(a, b)) - both) <= area(a) + area(b);
}

// Adds the box, joining it with any it overlaps, and keeps to the most allowed. The boxes never overlap: where a box
// joined with another would hold much that neither holds, such as a change inside a dialog's panel that reaches a
// little into the strip drawn around the panel, it is cut around the other instead, a few times over at most, unless
// it is two joined to keep to the most.
void gatherInto(std::vector<Box>& boxes, Box box, int cutsLeft = 3) {
    for (size_t i = 0; i < boxes.size();) {
        if (overlap(boxes[i], box) && cutsLeft > 0 && !joinsWell(boxes[i], box)) {
            const Box hole = *within(box, boxes[i]);
            const int right = box.x + box.width, bottom = box.y + box.height;
            const Box pieces[] = {{box.x, box.y, box.width, hole.y - box.y},
                                  {box.x, hole.y + hole.height, box.width, bottom - hole.y - hole.height},
                                  {box.x, hole.y, hole.x - box.x, hole.height},
                                  {hole.x + hole.width, hole.y, right - hole.x - hole.width, hole.height}};
            for (const Box& piece : pieces)
                if (piece.width > 0 && piece.height > 0) gatherInto(boxes, piece, cutsLeft - 1);
            return;
        }
        if (overlap(boxes[i], box)) {
            box = joined(boxes[i], box);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
    while (boxes.size() > Damage::mostBoxes) {
        size_t bestA = 0, bestB = 1;
        int64_t bestCost = INT64_MAX;
        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const int64_t cost = area(joined(boxes[a], boxes[b])) - area(boxes[a]) - area(boxes[b]);
                if (cost < bestCost) bestCost = cost, bestA = a, bestB = b;
            }
        }
        const Box both = joined(boxes[bestA], boxes[bestB]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestA));
        gatherInto(boxes, both, 0);
    }
}

// A triangle of a list, as it is drawn.
struct Triangle {
    SDL_Texture* page;
    const Painter::Vertex* corners[3];

    bool isLike(const Triangle& other, bool exactly, Vec2 texels = Vec2(0)) const {
        if (page != other.page) return false;
        for (int i = 0; i < 3; ++i) {
            if (exactly ? !same(*corners[i], *other.corners[i], texels) : !nearlySame(*corners[i], *other.corners[i]))
                return false;
        }
        return true;
    }
    std::optional<Box> box(const Box& screen) const {
        Bounds bounds;
        for (const Painter::Vertex* corner : corners) bounds.add(*corner);
        return within(bounds.box(), screen);
    }
};

// Where each triangle of a list stands, by what it draws exactly, so that one is found however far ahead it is: the
// triangles sorted by a hash of what they draw, and by their places among those of one hash, once a triangle looked
// for may be there.
class TriangleIndex {
public:
    explicit TriangleIndex(const std::vector<Triangle>& triangles) : triangles(triangles) {
        places.reserve(triangles.size());
        for (size_t at = 0; at < triangles.size(); ++at) {
            const uint64_t hash = hashOf(triangles[at]);
            places.push_back({hash, at});
            hashes[hash % bitsHeld / wordBits] |= uint64_t{1} << (hash % wordBits);
        }
    }
    // The first triangle from that one on that draws exactly what the one wanted draws, or the end.
    size_t find(const Triangle& wanted, size_t from) {
        const uint64_t hash = hashOf(wanted);
        // Most triangles looked for are nowhere in the list, which a bit of the hash tells at once.
        if ((hashes[hash % bitsHeld / wordBits] >> (hash % wordBits) & 1) == 0) return triangles.size();
        if (!std::exchange(isSorted, true)) std::ranges::sort(places);
        for (auto at = std::ranges::lower_bound(places, Place{hash, from}); at != places.end() && at->hash == hash;
             ++at)
            if (isTwin(triangles[at->at], wanted)) return at->at;
        return triangles.size();
    }

private:
    struct Place {
        uint64_t hash;
        size_t at;
        auto operator<=>(const Place&) const = default;
    };

    static bool isTwin(const Triangle& a, const Triangle& b) {
        if (a.page != b.page) return false;
        for (int i = 0; i < 3; ++i)
            if (std::memcmp(a.corners[i], b.corners[i], sizeof(Painter::Vertex)) != 0) return false;
        return true;
    }
    // Mixes the corners' bytes four at a time.
    static uint64_t hashOf(const Triangle& triangle) {
        static_assert(sizeof(Painter::Vertex) % sizeof(uint32_t) == 0);
        constexpr uint64_t multiplier = 0x9e3779b97f4a7c15ull;
        uint64_t hash = reinterpret_cast<uintptr_t>(triangle.page) * multiplier;
        for (const Painter::Vertex* corner : triangle.corners) {
            std::array<uint32_t, sizeof(Painter::Vertex) / sizeof(uint32_t)> words{};
            std::memcpy(words.data(), corner, sizeof(Painter::Vertex));
            for (const uint32_t word : words) hash = (hash ^ word) * multiplier;
        }
        return hash ^ (hash >> 29);
    }

    const std::vector<Triangle>& triangles;
    std::vector<Place> places;
    // A bit for each hash held, modulo their count: some tens of thousands of triangles leave most of them clear.
    static constexpr uint64_t bitsHeld = uint64_t{1} << 18, wordBits = 64;
    std::vector<uint64_t> hashes = std::vector<uint64_t>(bitsHeld / wordBits);
    bool isSorted = false;
};

// Where each triangle's first corner lies, side by side, so that a look a little way ahead for one that draws nearly
// the same passes over the many that lie elsewhere without reaching into their vertices.
class FirstCorners {
public:
    explicit FirstCorners(const std::vector<Triangle>& triangles) {
        corners.reserve(triangles.size());
        for (const Triangle& triangle : triangles)
            corners.push_back({triangle.page, triangle.corners[0]->x, triangle.corners[0]->y});
    }
    // Whether the triangle at that place may draw nearly what the one wanted draws.
    bool mayBeLike(size_t at, const Triangle& wanted) const {
        const Corner& corner = corners[at];
        return corner.page == wanted.page && std::abs(corner.x - wanted.corners[0]->x) < Damage::leastMove &&
               std::abs(corner.y - wanted.corners[0]->y) < Damage::leastMove;
    }

private:
    struct Corner {
        SDL_Texture* page;
        float x, y;
    };
    std::vector<Corner> corners;
};

std::vector<Triangle> trianglesOf(const std::vector<Painter::Vertex>& vertices, const std::vector<int>& indices,
                                  const std::vector<Painter::Batch>& batches) {
    std::vector<Triangle> triangles;
    triangles.reserve(indices.size() / 3);
    for (size_t batch = 0; batch < batches.size(); ++batch) {
        const Painter::Vertex* first = vertices.data() + batches[batch].firstVertex;
        const size_t end = batch + 1 < batches.size() ? batches[batch + 1].firstIndex : indices.size();
        for (size_t i = batches[batch].firstIndex; i + 2 < end; i += 3)
            triangles.push_back(
                {batches[batch].page, {first + indices[i], first + indices[i + 1], first + indices[i + 2]}});
    }
    return triangles;
}

Rect areaOf(const Box& box) {
    return {{static_cast<float>(box.x), static_cast<float>(box.y)},
            {static_cast<float>(box.x + box.width), static_cast<float>(box.y + box.height)}};
}

// Whether one of the opaque shapes drawn over a whole list covers the box.
bool isUnder(std::span<const DrawList::Opaque> over, const Box& box) {
    const Rect area = areaOf(box);
    return std::ranges::any_of(over, [&](const DrawList::Opaque& shape) {
        return shape.box.min.x <= area.min.x && shape.box.min.y <= area.min.y && shape.box.max.x >= area.max.x &&
               shape.box.max.y >= area.max.y;
    });
}

// What a list hides: the box, where the list has come to the vertex given, lies wholly under an opaque shape drawn
// after it, or under one drawn over the whole list.
bool isHiddenIn(const DrawList& list, std::span<const DrawList::Opaque> over, const Box& box, int vertex) {
    return list.coveredFrom(areaOf(box)) > vertex || isUnder(over, box);
}

// The cut of the box around the part that one of the shapes hides, in the list's order.
Damage::Cut cutAround(std::span<const DrawList::Opaque> shapes, const Box& box, int after, bool latest) {
    Damage::Cut cut;
    const int64_t least = std::max(area(box) / 8, Damage::leastHidden - 1);
    int64_t most = least;
    int last = after;
    for (const DrawList::Opaque& shape : shapes) {
        if (shape.vertex <= (latest ? last : after)) continue;
        // In whole pixels, inside the shape.
        const int left = std::max(box.x, static_cast<int>(std::ceil(shape.box.min.x)));
        const int top = std::max(box.y, static_cast<int>(std::ceil(shape.box.min.y)));
        const int right = std::min(box.x + box.width, static_cast<int>(std::floor(shape.box.max.x)));
        const int bottom = std::min(box.y + box.height, static_cast<int>(std::floor(shape.box.max.y)));
        if (right <= left || bottom <= top || int64_t{right - left} * (bottom - top) <= (latest ? least : most))
            continue;
        most = int64_t{right - left} * (bottom - top);
        last = shape.vertex;
        cut.hidden = Box{left, top, right - left, bottom - top};
    }
    if (!cut.hidden) return cut;
    const Box& hidden = *cut.hidden;
    const auto add = [&](int left, int top, int right, int bottom) {
        if (right > left && bottom > top) cut.around.push_back({left, top, right - left, bottom - top});
    };
    add(box.x, box.y, box.x + box.width, hidden.y);
    add(box.x, hidden.y + hidden.height, box.x + box.width, box.y + box.height);
    add(box.x, hidden.y, hidden.x, hidden.y + hidden.height);
    add(hidden.x + hidden.width, hidden.y, box.x + box.width, hidden.y + hidden.height);
    return cut;
}

// Whether the box lies inside one of those gathered already, which adding it leaves as they are. Most triangles that
// change, such as the glyphs and icons of a row scrolled, lie inside the box of the row's own panel gathered before
// them: they need not be weighed against the shapes that might hide them.
bool isGathered(const std::vector<Box>& boxes, const Box& box) {
    return std::ranges::any_of(boxes, [&](const Box& gathered) {
        return gathered.x <= box.x && gathered.y <= box.y && box.x + box.width <= gathered.x + gathered.width &&
               box.y + box.height <= gathered.y + gathered.height;
    });
}

// Gathers what the list shows of the box where it has come to the vertex given: what an opaque shape drawn after that
// hides is cut out of it, a few times over, so that a large shape that changes under a dialog's panel, such as turning
// rays, is drawn again only around the panel.
void gatherShown(std::vector<Box>& boxes, std::span<const DrawList::Opaque> shapes, const Box& box, int vertex,
                 int cuts = 3) {
    if (isGathered(boxes, box)) return;
    const Damage::Cut cut = cuts > 0 ? cutAround(shapes, box, vertex, false) : Damage::Cut{};
    if (!cut.hidden) return gatherInto(boxes, box);
    for (const Box& piece : cut.around) gatherShown(boxes, shapes, piece, vertex, cuts - 1);
}

// Where a list of another shape differs from the last: the two are walked side by side, and where they part, the
// nearer place where they meet again is looked for a little way ahead in each, and beyond that by what is drawn there
// exactly, so that a picture that came, went or moved in the drawing order changes only where it is, and so does a
// block of many, such as a list's cells that went at once. A triangle that came, went or changed is drawn again unless
// the new list hides it where the walk has come; what the shapes over the list hide is kept apart. One that changed
// too little to be drawn at this pace, such as a customer breathing on a board where a spark came or went, stays
// where it was drawn (in `kept`, the new list's vertices as drawn), unless it shares a corner with one drawn again, as
// a list of the same shape leaves it. Returns whether any did.
bool gatherDifferences(const std::vector<Triangle>& before, const std::vector<Triangle>& after, const DrawList& list,
                       std::span<const DrawList::Opaque> over, const Box& screen, PageSizes& pages,
                       std::vector<Box>& boxes, std::vector<Box>& hiddenBelow, float coarseness,
                       std::vector<Painter::Vertex>& kept) {
    constexpr size_t lookAhead = 64;
    size_t old = 0, now = 0;
    // Only the shapes drawn after where the walk has come can hide a change there, in the list's order; as the walk
    // goes on, those it passes drop out.
    std::vector<DrawList::Opaque> later = list.opaque;
    int earliestLater = -1;
    const auto dropPassed = [&](int reached) {
        if (reached < earliestLater) return;
        std::erase_if(later, [&](const DrawList::Opaque& shape) { return shape.vertex <= reached; });
        earliestLater = later.empty() ? std::numeric_limits<int>::max()
                                      : std::ranges::min(later, {}, &DrawList::Opaque::vertex).vertex;
    };
    const auto changed = [&](const Triangle& triangle) {
        const auto box = triangle.box(screen);
        if (!box || isGathered(boxes, *box)) return;
        const int reached = now < after.size() ? static_cast<int>(after[now].corners[0] - list.vertices.data())
                                               : std::numeric_limits<int>::max();
        dropPassed(reached);
        if (isUnder(later, *box)) return;
        if (isUnder(over, *box)) return gatherInto(hiddenBelow, *box);
        gatherShown(boxes, later, *box, reached);
    };
    // The corners of the new list that are drawn where they are now, by where they are: noted as they come, and looked
    // up only where a change too small to draw waits beside them.
    std::vector<uint64_t> drawnPlaces;
    const auto placeOf = [](const Painter::Vertex& corner) {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, &corner.x, sizeof(x));
        std::memcpy(&y, &corner.y, sizeof(y));
        return uint64_t{x} << 32 | y;
    };
    const auto drawnAnew = [&](const Triangle& triangle) {
        changed(triangle);
        for (const Painter::Vertex* corner : triangle.corners) drawnPlaces.push_back(placeOf(*corner));
    };
    // The pairs that changed too little, by their places in the two lists.
    std::vector<std::pair<size_t, size_t>> waiting;
    const auto waits = [&](const Triangle& was, const Triangle& is) {
        if (coarseness <= 0) return false;
        for (int i = 0; i < 3; ++i)
            if (!nearlySame(*was.corners[i], *is.corners[i], coarseness)) return false;
        return true;
    };
    std::optional<TriangleIndex> beforeIndex, afterIndex;
    std::optional<FirstCorners> beforeCorners, afterCorners;
    const auto findAhead = [&](const std::vector<Triangle>& in, std::optional<FirstCorners>& corners,
                               std::optional<TriangleIndex>& index, size_t from, const Triangle& wanted) {
        const size_t near = std::min(in.size(), from + lookAhead);
        if (!corners) corners.emplace(in);
        for (size_t at = from; at < near; ++at)
            if (corners->mayBeLike(at, wanted) && in[at].isLike(wanted, false)) return at;
        if (near == in.size()) return in.size();
        if (!index) index.emplace(in);
        return index->find(wanted, near);
    };
    while (old < before.size() && now < after.size()) {
        if (before[old].isLike(after[now], false)) {
            if (!before[old].isLike(after[now], true, pages.of(after[now].page))) {
                if (waits(before[old], after[now])) {
                    waiting.emplace_back(old, now);
                } else {
                    changed(before[old]), drawnAnew(after[now]);
                }
            }
            ++old, ++now;
            continue;
        }
        const size_t gone = findAhead(before, beforeCorners, beforeIndex, old + 1, after[now]);
        const size_t come = findAhead(after, afterCorners, afterIndex, now + 1, before[old]);
        const bool isGone = gone < before.size(), isCome = come < after.size();
        if (isGone && (!isCome || gone - old <= come - now)) {
            while (old < gone) changed(before[old++]);
        } else if (isCome) {
            while (now < come) drawnAnew(after[now++]);
        } else {
            changed(before[old++]), drawnAnew(after[now++]);
        }
    }
    while (old < before.size()) changed(before[old++]);
    while (now < after.size()) drawnAnew(after[now++]);
    // A triangle that shares a corner's place with one drawn anew, such as the next piece of a stretched picture, is
    // drawn anew with it, so that no seam opens between them; and so on, as far as that goes.
    std::vector<uint8_t> isDrawn(waiting.size(), 0);
    std::unordered_set<uint64_t> drawnAt;
    if (!waiting.empty()) drawnAt.insert(drawnPlaces.begin(), drawnPlaces.end());
    const auto drawnAnewWaiting = [&](const Triangle& triangle) {
        changed(triangle);
        for (const Painter::Vertex* corner : triangle.corners) drawnAt.insert(placeOf(*corner));
    };
    for (bool spreading = !waiting.empty(); spreading;) {
        spreading = false;
        for (size_t pair = 0; pair < waiting.size(); ++pair) {
            if (isDrawn[pair]) continue;
            const Triangle& is = after[waiting[pair].second];
            if (std::ranges::none_of(is.corners,
                                     [&](const Painter::Vertex* corner) { return drawnAt.contains(placeOf(*corner)); }))
                continue;
            isDrawn[pair] = 1;
            spreading = true;
            changed(before[waiting[pair].first]);
            drawnAnewWaiting(is);
        }
    }
    bool isLeftOver = false;
    for (size_t pair = 0; pair < waiting.size(); ++pair) {
        if (isDrawn[pair]) continue;
        isLeftOver = true;
        const Triangle &was = before[waiting[pair].first], &is = after[waiting[pair].second];
        for (int i = 0; i < 3; ++i) kept[static_cast<size_t>(is.corners[i] - list.vertices.data())] = *was.corners[i];
    }
    return isLeftOver;
}

}  // namespace

std::vector<Box> Damage::since(const DrawList& now, Box screen, Pace pace, std::span<const DrawList::Opaque> over) {
    const bool sameShape =
        known && vertices.size() == now.vertices.size() && indices == now.indices &&
        batches.size() == now.batches.size() &&
        std::equal(batches.begin(), batches.end(), now.batches.begin(), [](const auto& a, const auto& b) {
            return a.page == b.page && a.firstVertex == b.firstVertex && a.firstIndex == b.firstIndex;
        });
    std::vector<Box> boxes;
    PageSizes pages(wholeTexels);
    // What was left undrawn under the shapes over the list is drawn once they no longer hide it.
    if (known) {
        std::vector<Box> stillHidden;
        for (const Box& box : std::exchange(hiddenBelow, {})) gatherInto(isUnder(over, box) ? stillHidden : boxes, box);
        hiddenBelow = std::move(stillHidden);
    }
    // What lingered long enough is drawn in the next frame at rest, not in one between two such frames for a stride.
    const bool isOverdue = lingering >= patience && pace != Pace::Stride;
    const float coarseness = pace == Pace::Exact    ? 0
                             : pace == Pace::Stride ? strideCoarseness
                             : pace == Pace::Rest   ? restCoarseness
                             : pace == Pace::Shaded ? shadedCoarseness
                                                    : 1;
    if (!sameShape) {
        bool isLeftOver = false;
        std::vector<Painter::Vertex> kept = now.vertices;
        if (known) {
            // A list of another shape is taken over whole. What it hides itself is left undrawn: once the shape that
            // hides it changes, where it was is drawn again. What shapes over the list hide is kept to be drawn once
            // they no longer do. What changed too little stays where it was drawn, until it has changed enough or
            // lingered so for long enough.
            isLeftOver = gatherDifferences(trianglesOf(vertices, indices, batches),
                                           trianglesOf(now.vertices, now.indices, now.batches), now, over, screen,
                                           pages, boxes, hiddenBelow, isOverdue ? 0 : coarseness, kept);
        } else {
            boxes.push_back(screen);
        }
        vertices = std::move(kept);
        indices = now.indices;
        batches = now.batches;
        known = true;
        lingering = isLeftOver ? lingering + 1 : 0;
        return boxes;
    }

    // A corner is taken over when it changed enough, or at all once small changes have lingered. A triangle with a
    // corner taken over is drawn again whole, and its other corners are taken over with it; the triangles that share
    // those corners follow, until no more do. So do the corners drawn at the same place by the shapes beside it, such
    // as the pieces of a stretched picture that grows and shrinks: its outer pieces move further than the middle,
    // and the middle left where it was would leave a seam between them. A corner that stays where it was opens no seam,
    // and takes none of them over: a shade over the screen that darkens leaves alone a dialog's picture cut to the
    // screen's edges, whose lower corners lie where the shade's do, instead of having it drawn again whole.
    // Each corner taken over is looked at once, among the corners of the nine pieces of a stretched picture around it.
    // A triangle that changed where a shape drawn after it hides it all is not drawn, and its corners are not taken
    // over, so that it is drawn once it shows again; nor do they count as small changes left over. One inside what is
    // drawn again already is drawn there as it is now, hidden or not.
    enum Corner : uint8_t { none, taken, twinsTaken, hidden, changed };
    const auto isTaken = [&](size_t at) { return touched[at] == taken || touched[at] == twinsTaken; };
    const auto takeOverTwins = [&](size_t at) {
        if (touched[at] == twinsTaken) return false;
        touched[at] = twinsTaken;
        constexpr size_t nearby = 40;
        const Painter::Vertex& drawn = vertices[at];
        const Painter::Vertex& next = now.vertices[at];
        if (drawn.x == next.x && drawn.y == next.y) return false;
        bool isNew = false;
        const size_t end = std::min(vertices.size(), at + nearby + 1);
        for (size_t other = at >= nearby ? at - nearby : 0; other < end; ++other) {
            const Painter::Vertex& twin = now.vertices[other];
            if (touched[other] != none || vertices[other].x != drawn.x || vertices[other].y != drawn.y ||
                twin.x != next.x || twin.y != next.y)
                continue;
            touched[other] = taken;
            isNew = true;
        }
        return isNew;
    };
    const auto isHidden = [&](const Box& reach, size_t last) {
        return isHiddenIn(now, over, reach, static_cast<int>(last));
    };
    const auto isSameAt = [&](size_t at) {
        const Painter::Vertex &was = vertices[at], &is = now.vertices[at];
        return std::memcmp(&was, &is, sizeof(was)) == 0 || same(was, is, pages.ofVertex(now.batches, at));
    };
    touched.assign(vertices.size(), none);
    for (size_t at = 0; at < vertices.size(); ++at) {
        if (!isSameAt(at) && (isOverdue || !nearlySame(vertices[at], now.vertices[at], coarseness)))
            touched[at] = changed;
    }
    std::vector<uint8_t> redrawn(indices.size() / 3, 0);
    for (bool spreading = true; spreading;) {
        spreading = false;
        for (size_t batch = 0; batch < batches.size(); ++batch) {
            const size_t firstVertex = batches[batch].firstVertex;
            const size_t end = batch + 1 < batches.size() ? batches[batch + 1].firstIndex : indices.size();
            for (size_t i = batches[batch].firstIndex; i + 2 < end; i += 3) {
                if (redrawn[i / 3]) continue;
                const size_t corners[] = {firstVertex + indices[i], firstVertex + indices[i + 1],
                                          firstVertex + indices[i + 2]};
                if (touched[corners[0]] == none && touched[corners[1]] == none && touched[corners[2]] == none) continue;
                redrawn[i / 3] = 1;
                Bounds before, after;
                for (const size_t at : corners) {
                    before.add(vertices[at]);
                    after.add(now.vertices[at]);
                }
                const Box was = before.box(), is = after.box();
                const std::optional<Box> wasShown = within(was, screen), isShown = within(is, screen);
                const bool isAllGathered =
                    (!wasShown || isGathered(boxes, *wasShown)) && (!isShown || isGathered(boxes, *isShown));
                if (!isAllGathered && isHidden(joined(was, is), std::max({corners[0], corners[1], corners[2]}))) {
                    for (const size_t at : corners)
                        if (touched[at] == changed) touched[at] = hidden;
                    continue;
                }
                for (const size_t at : corners) {
                    spreading = spreading || !isTaken(at);
                    if (!isTaken(at)) touched[at] = taken;
                    spreading = takeOverTwins(at) || spreading;
                }
                const int last = static_cast<int>(std::max({corners[0], corners[1], corners[2]}));
                if (isAllGathered) continue;
                for (const std::optional<Box>& inside : {wasShown, isShown})
                    if (inside) gatherShown(boxes, now.opaque, *inside, last);
            }
        }
    }
    bool isLeftOver = false;
    for (size_t at = 0; at < vertices.size(); ++at) {
        if (isTaken(at)) {
            vertices[at] = now.vertices[at];
        } else if (touched[at] != hidden) {
            isLeftOver = isLeftOver || !isSameAt(at);
        }
    }
    lingering = isLeftOver ? lingering + 1 : 0;
    return boxes;
}

void Damage::gather(std::vector<Box>& boxes, Box box) {
    gatherInto(boxes, box);
}

Damage::Cut Damage::cutAroundHidden(const DrawList& list, const Box& box, int after, bool latest) {
    return cutAround(list.opaque, box, after, latest);
}
