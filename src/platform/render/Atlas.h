#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

// Keeps pictures on the graphics card: the small ones together on shared pages, so that they draw in one batch.
class Atlas {
public:
    struct Region {
        // Null for an empty picture.
        SDL_Texture* page = nullptr;
        Rect uv;
        // In pixels; the offset is whatever its maker wants remembered.
        Vec2 size{0};
        Vec2 offset{0};
    };

    explicit Atlas(SDL_Renderer* renderer) : renderer(renderer) {}

    // Frees what has gone unused. Regions found before this call must not be drawn after it.
    void beginFrame();
    void clear();

    const Region* find(uint64_t key);
    const Region& add(uint64_t key, const Bitmap& bitmap, Vec2 offset = Vec2(0));

private:
    using Page = std::shared_ptr<SDL_Texture>;
    struct Entry {
        Region region;
        // Only for a picture too large to share a page.
        Page own;
        int lastUsed = 0;
    };
    struct Shelf {
        SDL_Texture* page;
        int y, height, used;
    };

    Page makePage(int width, int height) const;
    Shelf& shelfFor(int width, int height);

    SDL_Renderer* renderer;
    std::unordered_map<uint64_t, Entry> entries;
    std::vector<Page> pages;
    std::vector<Shelf> shelves;
    int freeFrom = 0;
    int frame = 0;
    int lastCleared = 0;
};
