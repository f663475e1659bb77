#include "platform/render/WindowParts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "platform/render/PictureWorkers.h"
#include "platform/scene/Viewport.h"

namespace windowing {

namespace {

// The free memory at the top of the heap that is kept for what comes next instead of going back to the system.
constexpr int keptFree = 8 << 20;

// The driver keeps what a frame draws, its lists of what each part of the screen fills for its threads to fill, on
// the heap of the thread that draws: some megabytes for a busy screen, which the system gives a page at a time as
// each is first written to, a few microseconds each. The first frame of a busy screen in a new process took some
// 1400 pages so, 3 to 6 ms of its main thread. Called on that thread as it begins to draw, this writes to that much
// of its heap once and frees it, to stay at the top of the heap for the frames to come, until the window rests and
// the heap goes back.
void readyHeapForDrawing() {
    constexpr size_t readied = keptFree * 7 / 8;
    // Blocks small enough to come from the heap, as the driver's do.
    constexpr size_t block = PictureWorkers::largeBytes / 2;
    constexpr size_t systemPage = 4096;
    std::vector<void*> blocks;
    for (size_t given = 0; given < readied; given += block) {
        auto* const bytes = static_cast<volatile char*>(std::malloc(block));
        if (!bytes) break;
        for (size_t at = 0; at < block; at += systemPage) bytes[at] = 0;
        blocks.push_back(const_cast<char*>(bytes));
    }
    for (void* const given : blocks) std::free(given);
}

}  // namespace

[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

Video::Video(const Window::Options& options) {
    // Drawn by software, as asked here or by SDL's own setting, a window off the screen needs no graphics driver:
    // SDL's offscreen video would load one for every window, and unload it again, with its threads, as it closes.
    const char* const renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool bySoftware = options.softwareRenderer || (renderer && SDL_strcasecmp(renderer, "software") == 0);
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, bySoftware ? "dummy" : "offscreen", SDL_HINT_OVERRIDE);
    // Without a display nobody reads the events that these signals would turn into.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a display");
    // Pictures are decoded on several threads, none of which should be the first to ask for the decoders.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Left to itself the allocator learns from the first large picture to keep all later ones on its heap. A block
    // as large as the pictures that the picture threads let go of is mapped on its own, so that it goes back to the
    // system as soon as it is freed instead of leaving a hole among the heap's small blocks.
    constexpr int largeBlock = PictureWorkers::largeBytes;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    // Nor should every frame hand the top of the heap back only to ask for it again in the next.
    mallopt(M_TRIM_THRESHOLD, keptFree);
}

Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace windowing

using namespace windowing;

namespace {

// A new window leaves some of the screen free, as a desktop program does.
constexpr float shareOfScreen = 0.92f;

SDL_Point firstSize(const Window::Options& options) {
    SDL_Rect usable{};
    const bool known = !options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (options.width > 0 && options.height > 0) {
        // A size asked for that the screen cannot hold keeps its shape. Moving a window once it is open is not
        // always honoured without a window manager, so it is made the right size in the first place.
        if (!known || options.height <= usable.h) return {options.width, options.height};
        return {options.width * usable.h / options.height, usable.h};
    }
    const Window::Placement size = Window::firstSizeOn(known ? usable.h : 0);
    return {size.width, size.height};
}

// Whether the rectangle, in screen points, lies mostly on one of the displays.
bool isOnADisplay(const SDL_Rect& place) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect usable{}, common{};
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || !SDL_IntersectRect(&place, &usable, &common)) continue;
        if (2 * common.w * common.h >= place.w * place.h) return true;
    }
    return false;
}

// A kept place that hangs over an edge of its display is moved back onto it, as far as it fits.
SDL_Rect withinItsDisplay(SDL_Rect place) {
    SDL_Rect usable{};
    const SDL_Point middle{place.x + place.w / 2, place.y + place.h / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || !SDL_PointInRect(&middle, &usable)) continue;
        place.x = std::max(usable.x, std::min(place.x, usable.x + usable.w - place.w));
        place.y = std::max(usable.y, std::min(place.y, usable.y + usable.h - place.h));
        break;
    }
    return place;
}

// Pictures are packed at twice their size and halved until they are less than twice as fine as drawn, so only from
// about this scale on are they kept at their packed size, and need pages of twice the room.
constexpr float denseFrom = 1.0f;

bool isDense() {
    return Viewport::pixelsPerUnit() > denseFrom;
}

// Whether what was drawn on the screen is still there to draw on after it has been shown, as on drivers that copy
// their picture to the window: then the screen itself can keep the frame, and only what changed need be drawn on it.
// Two nearly equal colours are shown one after the other, the second twice; the window shows nothing yet.
bool screenKeepsPicture(SDL_Renderer* renderer) {
    const auto shown = [renderer](uint8_t red) {
        SDL_SetRenderDrawColor(renderer, red, barColor.g, barColor.b, barColor.a);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    const auto stillShows = [renderer](uint8_t red) {
        uint32_t pixel = 0;
        const SDL_Rect corner{0, 0, 1, 1};
        if (SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel)) != 0) return false;
        const uint32_t wanted = 0xFF000000u | uint32_t{red} << 16 | uint32_t{barColor.g} << 8 | barColor.b;
        return pixel == wanted;
    };
    const uint8_t first = barColor.r, second = barColor.r + 1;
    shown(first);
    shown(second);
    if (!stillShows(second)) return false;
    SDL_RenderPresent(renderer);
    return stillShows(second);
}

// Mesa's software rasteriser starts a thread for every processor and wakes them all for each frame, however little
// of it changed. A window of a phone's size is drawn nearly as quickly by eight, which cost far less while little
// moves, and leave the processors to the rest of the machine; fewer would draw a dialog's rising frames, which fill
// twice the screen, a quarter slower. A number the player has set is kept.
void shareOutRasterising(Vec2 pixels) {
    constexpr double pixelsAThread = 1 << 17;
    constexpr int64_t fewestThreads = 2;
    if (std::getenv("LP_NUM_THREADS")) return;
    const auto wanted = static_cast<int64_t>(std::ceil(pixels.x * pixels.y / pixelsAThread));
    const int64_t processors = std::thread::hardware_concurrency();
    const int64_t threads = std::max<int64_t>(std::min(std::max(wanted, fewestThreads), processors), 1);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// Loading and starting the graphics driver takes a good part of a second on some machines, so it is done on a thread
// of its own while the game loads. Nothing else touches the window meanwhile.
Drawing startDrawing(SDL_Window* window, const Window::Options& options, bool dense) {
    // What SDL keeps for a thread that it did not start, such as its last error and the context current on it, is
    // freed only when asked.
    struct ThreadEnd {
        ~ThreadEnd() { SDL_TLSCleanup(); }
    } const threadEnd;
    Drawing made;
    if (!options.softwareRenderer)
        made.renderer = SDL_CreateRenderer(window, -1, options.offscreen ? 0 : SDL_RENDERER_PRESENTVSYNC);
    if (!made.renderer) made.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!made.renderer) fail("cannot draw in the window");
    made.atlas.emplace(made.renderer, dense);
    try {
        made.atlas->makeFirstPage();
    } catch (const std::exception&) {
        // It is tried again when it is needed, and reported then.
    }
    // Before the screen is first cleared and shown, which leaves nothing of the pixels drawn.
    KeptFrame::warmUp(made.renderer);
    made.keepsShownPicture = screenKeepsPicture(made.renderer);
    made.partialPresent = PartialPresent::of(made.renderer);
    // What the driver makes the first time it copies between frame buffers takes it a good part of a tenth of a
    // second, which is spent here while the game loads instead of in the first dialog's opening.
    made.copiesScreenOnCard = prepareScreenCopies(made.renderer);
    // The thread that draws takes the context over.
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
    return made;
}

}  // namespace

Window::Parts::Parts(const Options& options) : options(options), video(options) {
    open(firstSize(options));
}

Window::Parts::~Parts() {
    guarded([this] { ready(); });
}

void Window::Parts::open(SDL_Point size) {
    ready();
    kept.release();
    softStrips.clear();
    painter.reset();
    atlas.reset();
    renderer.reset();
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    if (options.place && !options.offscreen) {
        const SDL_Rect kept{options.place->x, options.place->y, options.place->width, options.place->height};
        if (kept.w >= smallestSize.x && kept.h >= smallestSize.y && isOnADisplay(kept)) place = withinItsDisplay(kept);
    }
    window.reset(SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) fail("cannot open a window");
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(window.get(), smallestSize.x, smallestSize.y);
        fitOnScreen();
    }
    measure();
    shareOutRasterising(pixels);
    drawing = std::async(std::launch::async, startDrawing, window.get(), options, isDense());
}

Window::Parts& Window::Parts::ready() {
    if (!drawing.valid()) return *this;
    // The main thread would wait for the driver anyway.
    if (!isReady()) glyphs.drawFoundAhead(true);
    Drawing made = drawing.get();
    renderer.reset(made.renderer);
    atlas = std::move(made.atlas);
    // A renderer of its own kind may have made the window anew, which forgets how small it may get.
    if (!options.offscreen) SDL_SetWindowMinimumSize(window.get(), smallestSize.x, smallestSize.y);
    measure();
    if (isDense() != atlas->isDense()) atlas.emplace(renderer.get(), isDense());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    painter.emplace(*atlas, (info.flags & SDL_RENDERER_SOFTWARE) != 0, glyphs);
    keepsShownPicture = made.keepsShownPicture;
    partialPresent = made.partialPresent;
    kept.copyScreenOnCard(made.copiesScreenOnCard);
    readyHeapForDrawing();
    return *this;
}

void Window::Parts::fitOnScreen() {
    SDL_Rect usable{};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window.get()), 0), &usable) != 0 ||
        SDL_GetWindowBordersSize(window.get(), &top, &left, &bottom, &right) != 0)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    if (height + top + bottom <= usable.h) return;
    const int fitted = std::max(usable.h - top - bottom, smallestSize.y);
    SDL_SetWindowSize(window.get(), width * fitted / height, fitted);
    SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Window::Parts::isReady() const {
    return !drawing.valid() || drawing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Window::Parts::measure() {
    SDL_Point inPixels{}, inPoints{};
    if (renderer)
        SDL_GetRendererOutputSize(renderer.get(), &inPixels.x, &inPixels.y);
    else
        SDL_GetWindowSizeInPixels(window.get(), &inPixels.x, &inPixels.y);
    SDL_GetWindowSize(window.get(), &inPoints.x, &inPoints.y);
    pixels = {inPixels.x, inPixels.y};
    pixelsPerPoint = pixels.x / static_cast<float>(std::max(inPoints.x, 1));
    Viewport::fitTo(pixels);
    glyphs.drawsAt(Viewport::pixelsPerUnit());
    drawnRevision.reset();
}

Window::Window(const Options& options) : parts(std::make_unique<Parts>(options)) {}

Window::~Window() = default;

Window::Placement Window::firstSizeOn(int usableHeight) {
    const float height = usableHeight > 0 ? usableHeight * shareOfScreen : Viewport::referenceSize.y;
    const int steps = std::max(static_cast<int>(height), smallestSize.y) / 16;
    return {.width = steps * 9, .height = steps * 16};
}

Window::Placement Window::placement() const {
    Placement place;
    SDL_GetWindowPosition(parts->window.get(), &place.x, &place.y);
    SDL_GetWindowSize(parts->window.get(), &place.width, &place.height);
    return place;
}

void Window::resize(int width, int height) {
    // A window without a display keeps the surface it was born with.
    if (parts->options.offscreen) return parts->open({width, height});
    parts->ready();
    SDL_SetWindowSize(parts->window.get(), width, height);
    parts->measure();
}

bool Window::canDraw() const {
    return parts->isReady();
}
