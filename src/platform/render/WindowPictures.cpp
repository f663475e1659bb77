/*
 * Reads the window's picture back into memory or writes it out with the list it was drawn from.
 * Each public method goes through `ready()` first, since the renderer and painter exist only once
 * that has returned. `screenshot` paints and renders afresh, `lastPicture` reads the kept frame as
 * it stands, and `wholeDrawing` draws the current list again in a second kept frame, so that the
 * two can be compared. They share one renderer, so a method that changes its target sets it back
 * to the screen before it returns or fails.
 */
#include "platform/render/WindowParts.h"

#include <SDL.h>

#include <fstream>

using namespace windowing;

namespace {

template <class T>
void writeCounted(std::ofstream& out, const std::vector<T>& items) {
    // The count goes first as an `int`, then the items byte for byte, so a reader needs the same
    // item layout. An empty list is just a zero count.
    const auto count = static_cast<int>(items.size());
    out.write(reinterpret_cast<const char*>(&count), sizeof(count));
    out.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(sizeof(T) * items.size()));
}

// A page lives only on the graphics card, so it is drawn into a frame of its own and read back from there.
void savePage(SDL_Renderer* renderer, SDL_Texture* page, const std::filesystem::path& file) {
    int width = 0, height = 0;
    SDL_QueryTexture(page, nullptr, nullptr, &width, &height);
    SDL_Texture* const target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(page, &blending);
    // Without blending the page's colours and alpha are copied as they are, not mixed with what
    // the new target holds. The page is still in use for drawing, so its own mode is put back
    // below.
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    // The chain stops at the first step that fails. `fail` does not return, so the result is kept
    // until the blend mode, target and memory are dealt with.
    const bool saved =
        target && surface && SDL_SetRenderTarget(renderer, target) == 0 &&
        SDL_RenderCopy(renderer, page, nullptr, nullptr) == 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
        SDL_SaveBMP(surface, file.c_str()) == 0;
    SDL_SetTextureBlendMode(page, blending);
    SDL_SetRenderTarget(renderer, nullptr);
    if (surface) SDL_FreeSurface(surface);
    if (target) SDL_DestroyTexture(target);
    if (!saved) fail("cannot keep a page");
}

}  // namespace

// Writes the painter's list as it stands, without painting anew.
void Window::dumpDrawList(const std::filesystem::path& folder) {
    struct Batch {
        int page, firstVertex, firstIndex;
    };
    const Painter& painter = *parts->ready().painter;
    std::vector<SDL_Texture*> pages;
    std::vector<Batch> batches;
    for (const Painter::Batch& batch : painter.batches) {
        // Texture pointers mean nothing in a file, so pages are numbered by first use and -1
        // stands for no page. Batches with pages A, none, B, A get 0, -1, 1, 0.
        int page = -1;
        if (batch.page) {
            const auto known = std::ranges::find(pages, batch.page);
            page = static_cast<int>(known - pages.begin());
            if (known == pages.end()) pages.push_back(batch.page);
        }
        batches.push_back({page, batch.firstVertex, batch.firstIndex});
    }
    // One entry for each page, in the order of the page numbers.
    std::vector<int> scaling;
    for (size_t page = 0; page < pages.size(); ++page) {
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(pages[page], &mode);
        scaling.push_back(static_cast<int>(mode));
        savePage(parts->renderer.get(), pages[page], folder / fmt::format("page-{}.bmp", page));
    }
    std::ofstream out(folder / "frame.bin", std::ios::binary);
    const int size[] = {static_cast<int>(parts->pixels.x), static_cast<int>(parts->pixels.y)};
    out.write(reinterpret_cast<const char*>(size), sizeof(size));
    writeCounted(out, painter.vertices);
    writeCounted(out, painter.indices);
    writeCounted(out, batches);
    writeCounted(out, scaling);
    if (!out) fail("cannot keep the frame");
}

Bitmap Window::screenshot() {
    parts->ready().paint(true);
    parts->render(true);
    Bitmap picture(static_cast<int>(parts->pixels.x), static_cast<int>(parts->pixels.y));
    if (SDL_RenderReadPixels(parts->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.bytes.data(),
                             picture.width * 4) != 0)
        fail("cannot read the window");
    // In RGBA32 the alpha is each pixel's fourth byte, at 3, 7, 11 and so on; it is set to opaque
    // whatever the renderer left there.
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}

Bitmap Window::lastPicture() {
    Parts& drawn = parts->ready();
    Bitmap picture(static_cast<int>(drawn.pixels.x), static_cast<int>(drawn.pixels.y));
    // Where the kept frame has no texture this selects the screen itself.
    SDL_SetRenderTarget(drawn.renderer.get(), drawn.kept.texture());
    const bool isRead = SDL_RenderReadPixels(drawn.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                             picture.bytes.data(), picture.width * 4) == 0;
    SDL_SetRenderTarget(drawn.renderer.get(), nullptr);
    if (!isRead) fail("cannot read the window");
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}
Bitmap Window::wholeDrawing() {
    Parts& drawn = parts->ready();
    SDL_Renderer* const renderer = drawn.renderer.get();
    const Damage::Box screen{0, 0, static_cast<int>(drawn.pixels.x), static_cast<int>(drawn.pixels.y)};
    const int pitch = screen.width * 4;
    // The rasteriser settles an edge that falls exactly between pixels one way on the screen and the other way in a
    // texture, which is drawn upside down: the list is drawn whole where the kept frame is, and where that is the
    // screen, what the screen held is put back after.
    const bool onScreen = !drawn.kept.texture();
    std::vector<uint8_t> held;
    TargetTexture restore;
    if (onScreen) {
        held.resize(static_cast<size_t>(pitch) * screen.height);
        restore = makeTargetTexture(renderer, screen.width, screen.height);
        // Checked before anything is drawn, so a failure here leaves the screen's picture
        // untouched.
        if (!restore || SDL_SetRenderTarget(renderer, nullptr) != 0 ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, held.data(), pitch) != 0)
            fail("cannot read the window");
    }
    KeptFrame apart{barColor};
    // Leaves out the same things as the kept frame, or the two pictures would differ for that
    // reason alone.
    apart.leaveOut(drawn.kept.leftOut());
    const bool isDrawn = apart.draw(renderer, *drawn.painter, screen, true, Damage::Pace::Full, onScreen).has_value() &&
                         (onScreen || apart.texture());
    Bitmap picture(screen.width, screen.height);
    SDL_SetRenderTarget(renderer, apart.texture());
    const bool isRead = isDrawn && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.bytes.data(),
                                                        picture.width * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    apart.release();
    if (onScreen) {
        // Copied back pixel for pixel, as it was.
        SDL_SetTextureBlendMode(restore.get(), SDL_BLENDMODE_NONE);
        // A clip left over from the drawing would confine the copy to a part of the screen.
        SDL_RenderSetClipRect(renderer, nullptr);
        if (SDL_UpdateTexture(restore.get(), nullptr, held.data(), pitch) != 0 ||
            SDL_RenderCopy(renderer, restore.get(), nullptr, nullptr) != 0)
            fail("cannot put the window back");
    }
    // Reported only now, so that a failed drawing still has the screen put back first.
    if (!isRead) fail("cannot draw the frame whole apart");
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}
