#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

struct SDL_Texture;

// Triangles in pixels, in batches that each draw from one page.
struct DrawList {
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
        bool operator==(const Vertex&) const = default;
    };
    struct Batch {
        SDL_Texture* page;
        int firstVertex, firstIndex;
    };

    // A rectangle, in whole pixels, that a shape of the list covers with no see-through pixel, such as the middle of a
    // panel: whatever the list draws there before that shape's first vertex cannot be seen.
    struct Opaque {
        Rect box;
        int vertex;
    };

    // The batches from that one on, as a list of their own.
    DrawList from(size_t batch) const;
    // The batches before that one.
    DrawList before(size_t batch) const;
    // The latest first vertex of a shape that covers the whole box, or -1 for none.
    int coveredFrom(const Rect& box) const;

    std::vector<Vertex> vertices;
    // Counted from their batch's first vertex.
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<Opaque> opaque;
};
