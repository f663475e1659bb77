#include "platform/render/Damage.h"

#include <cstring>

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

bool same(const Painter::Vertex& a, const Painter::Vertex& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Adds the box, joining it with any it overlaps, and keeps to the most allowed.
void gather(std::vector<Box>& boxes, Box box) {
    for (size_t i = 0; i < boxes.size();) {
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
        gather(boxes, both);
    }
}

}  // namespace

std::vector<Box> Damage::since(const Painter& now, Box screen) {
    const bool sameShape =
        known && vertices.size() == now.vertices.size() && indices == now.indices &&
        batches.size() == now.batches.size() &&
        std::equal(batches.begin(), batches.end(), now.batches.begin(), [](const auto& a, const auto& b) {
            return a.page == b.page && a.firstVertex == b.firstVertex && a.firstIndex == b.firstIndex;
        });
    std::vector<Box> boxes;
    if (!sameShape) {
        boxes.push_back(screen);
    } else {
        for (size_t batch = 0; batch < batches.size(); ++batch) {
            const int firstVertex = batches[batch].firstVertex;
            const size_t end = batch + 1 < batches.size() ? batches[batch + 1].firstIndex : indices.size();
            for (size_t i = batches[batch].firstIndex; i + 2 < end; i += 3) {
                bool changed = false;
                for (size_t corner = i; corner < i + 3; ++corner) {
                    const size_t at = firstVertex + indices[corner];
                    changed = changed || !same(vertices[at], now.vertices[at]);
                }
                if (!changed) continue;
                Bounds before, after;
                for (size_t corner = i; corner < i + 3; ++corner) {
                    before.add(vertices[firstVertex + indices[corner]]);
                    after.add(now.vertices[firstVertex + indices[corner]]);
                }
                for (const Bounds& bounds : {before, after})
                    if (const auto box = within(bounds.box(), screen)) gather(boxes, *box);
            }
        }
    }
    vertices = now.vertices;
    indices = now.indices;
    batches = now.batches;
    known = true;
    return boxes;
}
