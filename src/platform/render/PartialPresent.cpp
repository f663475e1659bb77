/*
 * Finds out whether the renderer's driver can copy parts of its back buffer into an X window, and
 * then copies the changed boxes. `of` gives an object only once its three function pointers are
 * set, so `show` calls them untested. Display and drawable are not kept but asked for at each
 * showing, from whatever context is current on the calling thread.
 */
#include "platform/render/PartialPresent.h"

#include <algorithm>
#include <string_view>

namespace {

// What the driver is asked for, by its own numbers.
constexpr unsigned rendererName = 0x1F01;
constexpr int screenOfContext = 0x800C;
constexpr std::string_view partCopy = "GLX_MESA_copy_sub_buffer";

// Mesa's rasterisers that draw on the processor.
bool drawsOnTheProcessor(std::string_view renderer) {
    return std::ranges::any_of(std::initializer_list<std::string_view>{"llvmpipe", "softpipe", "swrast"},
                               [&](std::string_view name) { return renderer.find(name) != std::string_view::npos; });
}

// Whether the list of names, apart by spaces, holds the name.
bool lists(std::string_view list, std::string_view name) {
    // A bare find would also accept the start of a longer name: in "ab_c ab", "ab" is found at 0,
    // where '_' follows, and passed over, then at 5, where the list ends, and accepted.
    for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

// The caller's type is taken on trust, so it must match the driver's function exactly; null when
// the name is not found.
template <class Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

std::optional<PartialPresent> PartialPresent::of(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const char* const video = SDL_GetCurrentVideoDriver();
    // `video` is tested for null before a string_view is made of it.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl" || !video ||
        std::string_view(video) != "x11")
        return std::nullopt;
    const auto getString = lookUp<const unsigned char* (*)(unsigned)>("glGetString");
    const auto currentContext = lookUp<void* (*)()>("glXGetCurrentContext");
    const auto queryContext = lookUp<int (*)(void*, void*, int, int*)>("glXQueryContext");
    const auto extensions = lookUp<const char* (*)(void*, int)>("glXQueryExtensionsString");
    PartialPresent present;
    present.copy = lookUp<CopySubBuffer>("glXCopySubBufferMESA");
    present.currentDisplay = lookUp<CurrentDisplay>("glXGetCurrentDisplay");
    present.currentDrawable = lookUp<CurrentDrawable>("glXGetCurrentDrawable");
    if (!getString || !currentContext || !queryContext || !extensions || !present.copy || !present.currentDisplay ||
        !present.currentDrawable)
        return std::nullopt;
    void* const display = present.currentDisplay();
    void* const context = currentContext();
    const unsigned char* const name = getString(rendererName);
    int screen = 0;
    // glXQueryContext returns 0 for success; the screen number it fills in picks the extension
    // list below.
    if (!display || !context || !name || queryContext(display, context, screenOfContext, &screen) != 0)
        return std::nullopt;
    // A pointer alone proves little, as GLX may hand one out for a function that the driver lacks,
    // so the list decides.
    const char* const listed = extensions(display, screen);
    if (!listed || !lists(listed, partCopy) || !drawsOnTheProcessor(reinterpret_cast<const char*>(name)))
        return std::nullopt;
    return present;
}

bool PartialPresent::show(SDL_Renderer* renderer, const std::vector<Damage::Box>& boxes, Damage::Box screen) const {
    // What SDL holds back goes to the driver first, which leaves its context current.
    if (SDL_RenderFlush(renderer) != 0) return false;
    void* const display = currentDisplay();
    const unsigned long drawable = currentDrawable();
    if (!display || !drawable) return false;
    for (const Damage::Box& box : boxes) {
        // On a screen 100 by 200, a box at (-5, 10) of 20 by 30 is cut to columns 0 to 15 and rows
        // 10 to 40, and copied from row 160 counted from the bottom.
        const int left = std::max(box.x, 0), top = std::max(box.y, 0);
        const int right = std::min(box.x + box.width, screen.width),
                  bottom = std::min(box.y + box.height, screen.height);
        // The driver counts rows from the bottom.
        if (right > left && bottom > top)
            copy(display, drawable, left, screen.height - bottom, right - left, bottom - top);
    }
    // Also true when no box was left to copy.
    return true;
}
