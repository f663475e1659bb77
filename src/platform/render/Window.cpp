#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include "platform/render/Damage.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/KeptFrame.h"
#include "platform/render/Painter.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Layout.h"

namespace {

static_assert(sizeof(Painter::Vertex) == sizeof(SDL_Vertex));

constexpr SDL_Color barColor{43, 33, 30, 255};
// Over the backdrop that the bars carry on, so that the game itself stands out.
constexpr SDL_Color barShade{43, 33, 30, 110};
constexpr SDL_Color edgeShadow{43, 33, 30, 150};
constexpr int edgeShadowPixels = 28;
// The game's edge is carried on into the bars from a strip this wide, which the counter's row of guests stops short of.
constexpr int edgeStripPixels = 1;
// The strip is halved along its length this many times before it is stretched into a bar, which averages it over as
// many pixels as two to that power: a badge or a hand at the edge then shows as a faint glow, not as a streak.
constexpr int edgeStripHalvings = 5;
// Below this a text of the smallest size, 18 units, would be fewer than 9 pixels high.
constexpr SDL_Point smallestSize{360, 640};
// A new window leaves some of the screen free, as a desktop program does.
constexpr float shareOfScreen = 0.92f;

[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

class Video {
public:
    explicit Video(const Window::Options& options) {
        if (options.offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.softwareRenderer ? "dummy" : "offscreen",
                                    SDL_HINT_OVERRIDE);
        // Without a display nobody reads the events that these signals would turn into.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a display");
        // Pictures are decoded on several threads, none of which should be the first to ask for the decoders.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        // Left to itself the allocator learns from the first large picture to keep all later ones on its heap.
        constexpr int largeBlock = 1 << 20;
        mallopt(M_MMAP_THRESHOLD, largeBlock);
        // Nor should every frame hand the top of the heap back only to ask for it again in the next.
        constexpr int keptFree = 8 << 20;
        mallopt(M_TRIM_THRESHOLD, keptFree);
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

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
// A frame that changes more than a quarter of the screen is more than the board breathing.
constexpr int64_t largeChangeShare = 4;
// So long after the last touch, with little changing, the game is at rest.
constexpr uint64_t restAfterMilliseconds = 2000;

// Keys that no player needs: Escape goes back, and Return and Space are typed.
bool isDeveloperKey(SDL_Keycode key) {
    return key == SDLK_F12 || key == SDLK_PAUSE || key == SDLK_MENU || key == SDLK_APPLICATION;
}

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
// of it changed. A window of a phone's size is drawn as quickly by a few, which cost far less while little moves, and
// leave the processors to the rest of the machine. A number the player has set is kept.
void shareOutRasterising(Vec2 pixels) {
    constexpr double pixelsAThread = 1 << 18;
    constexpr int64_t fewestThreads = 2;
    if (std::getenv("LP_NUM_THREADS")) return;
    const auto wanted = static_cast<int64_t>(std::ceil(pixels.x * pixels.y / pixelsAThread));
    const int64_t processors = std::thread::hardware_concurrency();
    const int64_t threads = std::max<int64_t>(std::min(std::max(wanted, fewestThreads), processors), 1);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

struct Drawing {
    SDL_Renderer* renderer = nullptr;
    std::optional<Atlas> atlas;
    bool keepsShownPicture = false;
};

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
    made.keepsShownPicture = screenKeepsPicture(made.renderer);
    // The thread that draws takes the context over.
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
    return made;
}

}  // namespace

struct Window::Parts {
    explicit Parts(const Options& options) : options(options), video(options) { open(firstSize(options)); }
    ~Parts() {
        guarded([this] { ready(); });
    }

    void open(SDL_Point size) {
        ready();
        kept.release();
        softStrips.clear();
        painter.reset();
        atlas.reset();
        renderer.reset();
        SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
        if (options.place && !options.offscreen) {
            const SDL_Rect kept{options.place->x, options.place->y, options.place->width, options.place->height};
            if (kept.w >= smallestSize.x && kept.h >= smallestSize.y && isOnADisplay(kept))
                place = withinItsDisplay(kept);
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

    // Waits for the renderer, the first time.
    Parts& ready() {
        if (!drawing.valid()) return *this;
        Drawing made = drawing.get();
        renderer.reset(made.renderer);
        atlas = std::move(made.atlas);
        // A renderer of its own kind may have made the window anew, which forgets how small it may get.
        if (!options.offscreen) SDL_SetWindowMinimumSize(window.get(), smallestSize.x, smallestSize.y);
        measure();
        if (isDense() != atlas->isDense()) atlas.emplace(renderer.get(), isDense());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.get(), &info);
        painter.emplace(*atlas, (info.flags & SDL_RENDERER_SOFTWARE) != 0);
        keepsShownPicture = made.keepsShownPicture;
        return *this;
    }

    // A title bar, known only once the window exists, may push a new window past the bottom of the screen.
    void fitOnScreen() {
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

    bool isReady() const {
        return !drawing.valid() || drawing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    void measure() {
        SDL_Point inPixels{}, inPoints{};
        if (renderer)
            SDL_GetRendererOutputSize(renderer.get(), &inPixels.x, &inPixels.y);
        else
            SDL_GetWindowSizeInPixels(window.get(), &inPixels.x, &inPixels.y);
        SDL_GetWindowSize(window.get(), &inPoints.x, &inPoints.y);
        pixels = {inPixels.x, inPixels.y};
        pixelsPerPoint = pixels.x / static_cast<float>(std::max(inPoints.x, 1));
        Viewport::fitTo(pixels);
        drawnRevision.reset();
    }

    Vec2 toCanvas(int x, int y) const {
        return (Vec2(x, y) * pixelsPerPoint - pixels / 2.f) * Vec2(1, -1) / Viewport::pixelsPerUnit();
    }

    void feedInput(const SDL_Event& event) {
        if (event.type >= SDL_KEYDOWN && event.type < SDL_CLIPBOARDUPDATE) lastInput = SDL_GetTicks64();
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) Input::press(toCanvas(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) Input::release(toCanvas(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION: Input::move(toCanvas(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEWHEEL:
                Input::wheel(toCanvas(event.wheel.mouseX, event.wheel.mouseY),
                             event.wheel.preciseY - event.wheel.preciseX);
                break;
            case SDL_TEXTINPUT: Input::type(event.text.text); break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) Input::key(Key::Back);
                if (event.key.keysym.sym == SDLK_RETURN && !event.key.repeat) Input::key(Key::Enter);
                if (event.key.keysym.sym == SDLK_BACKSPACE) Input::key(Key::Backspace);
                if (isDeveloperKey(event.key.keysym.sym) && !event.key.repeat) Input::key(Key::Developer);
                break;
            default: break;
        }
    }

    std::optional<Event> windowEvent(const SDL_Event& event) {
        if (event.type == SDL_QUIT) return Event::Close;
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            atlas->clear();
            kept.release();
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) softStrips.clear();
        if (event.type == SDL_RENDER_TARGETS_RESET) kept.forget();
        if (event.type != SDL_WINDOWEVENT) return std::nullopt;
        drawnRevision.reset();
        showsWhole = true;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: measure(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!std::exchange(minimised, true)) return Event::Minimised;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (std::exchange(minimised, false)) return Event::Restored;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: return Event::FocusGained;
            case SDL_WINDOWEVENT_FOCUS_LOST: return Event::FocusLost;
            default: break;
        }
        return std::nullopt;
    }

    void paint(bool patient) {
        atlas->beginFrame();
        isWhole = painter->paintScene(pixels / 2.f, Viewport::pixelsPerUnit(), patient);
        if (ImmediateGui::isShowing()) {
            const SDL_Rect view = viewRect();
            ImmediateGui::paint(*painter, *atlas, Vec2(view.x, view.y));
        }
        // A dialog drawn as one picture that came to rest between pixels is drawn on them a few scenes later.
        const bool isSettling =
            std::ranges::any_of(painter->keptWholes(), [](const Painter::Whole& run) { return !run.isSettled; });
        drawnRevision = isWhole && !isSettling ? std::optional(Scene::revision()) : std::nullopt;
    }

    // Draws the list into the kept frame, again only where it differs from the last one, and puts the frame on the
    // screen. Returns false when nothing changed, so that nothing need be shown.
    bool render(bool whole = false) {
        atlas->upload();
        const SDL_Rect view = viewRect();
        const bool hasBars = view.w < static_cast<int>(pixels.x) || view.h < static_cast<int>(pixels.y);
        const Damage::Box screen{0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
        // The screen's own picture cannot be carried on into the bars, so a window with bars keeps it apart.
        const bool ontoScreen = keepsShownPicture && !hasBars;
        const std::optional<std::vector<Damage::Box>> drawn =
            kept.draw(renderer.get(), *painter, screen, whole, isAtRest(), ontoScreen);
        if (kept.isDrawingAhead()) {
            // What is not shown yet is drawn on in the next frame, whether or not the scene changes.
            isWhole = false;
            drawnRevision.reset();
        }
        if (!drawn) {
            changedMuch = true;
            return true;
        }
        const std::vector<Damage::Box>& boxes = *drawn;
        int64_t changed = 0;
        for (const Damage::Box& box : boxes) changed += int64_t{box.width} * box.height;
        changedMuch = changed * largeChangeShare > int64_t{screen.width} * screen.height;
        if (boxes.empty() && !whole && !showsWhole) return false;
        if (hasBars) {
            showFrameWithBackdrop(view);
        } else if (!ontoScreen) {
            SDL_RenderCopy(renderer.get(), kept.texture(), nullptr, nullptr);
            kept.addFilled(int64_t{screen.width} * screen.height);
        }
        showsWhole = false;
        return true;
    }

    bool isAtRest() const { return !changedMuch && SDL_GetTicks64() - lastInput > restAfterMilliseconds; }

    // In pixels, the part of the window that the canvas covers.
    SDL_Rect viewRect() const {
        const Vec2 size = Viewport::size();
        const SDL_Point whole{static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
        const SDL_Point shown{std::min(static_cast<int>(std::round(size.x)), whole.x),
                              std::min(static_cast<int>(std::round(size.y)), whole.y)};
        return {(whole.x - shown.x) / 2, (whole.y - shown.y) / 2, shown.x, shown.y};
    }

    // The wall, the floor and the counter run on beside the game, shaded, with a soft shadow at its edges.
    void showFrameWithBackdrop(const SDL_Rect& view) {
        SDL_RenderCopy(renderer.get(), kept.texture(), &view, &view);
        const int right = view.x + view.w, bottom = view.y + view.h;
        const int strip = edgeStripPixels;
        std::vector<std::pair<SDL_Rect, SDL_Rect>> bars;  // from the game's edge into a bar
        if (view.x > 0) {
            bars.push_back({{view.x, view.y, strip, view.h}, {0, view.y, view.x, view.h}});
            bars.push_back({{right - strip, view.y, strip, view.h}, {right, view.y, view.x + 1, view.h}});
        }
        if (view.y > 0) {
            bars.push_back({{view.x, view.y, view.w, strip}, {view.x, 0, view.w, view.y}});
            bars.push_back({{view.x, bottom - strip, view.w, strip}, {view.x, bottom, view.w, view.y + 1}});
        }
        for (int bar = 0; bar < std::ssize(bars); ++bar) {
            const auto& [from, to] = bars[bar];
            if (SDL_Texture* soft = softened(bar, from)) {
                SDL_RenderCopy(renderer.get(), soft, nullptr, &to);
            } else {
                SDL_RenderCopy(renderer.get(), kept.texture(), &from, &to);
            }
        }
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), barShade.r, barShade.g, barShade.b, barShade.a);
        for (const auto& [from, to] : bars) SDL_RenderFillRect(renderer.get(), &to);
        shadowEdges(view);
    }

    // The edge strip of a bar averaged along its length: each step draws it into a picture half as long, which with
    // linear filtering takes the mean of two pixels. None where the renderer cannot draw into a picture.
    SDL_Texture* softened(int bar, const SDL_Rect& from) {
        const bool isUpright = from.h > from.w;
        const int length = isUpright ? from.h : from.w;
        if (length < 2 << edgeStripHalvings) return nullptr;
        if (std::ssize(softStrips) <= bar) softStrips.resize(bar + 1);
        std::vector<TexturePointer>& steps = softStrips[bar];
        const auto sizeOf = [&](int step) {
            const int along = std::max(1, length >> (step + 1));
            return isUpright ? SDL_Point{from.w, along} : SDL_Point{along, from.h};
        };
        if (steps.size() != edgeStripHalvings || softLength[bar] != length) {
            steps.clear();
            for (int step = 0; step < edgeStripHalvings; ++step) {
                const SDL_Point size = sizeOf(step);
                SDL_Texture* made = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_TARGET, size.x, size.y);
                if (!made) {
                    steps.clear();
                    return nullptr;
                }
                SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
                steps.emplace_back(made, SDL_DestroyTexture);
            }
            softLength[bar] = length;
        }
        bool drawn = SDL_SetRenderTarget(renderer.get(), steps.front().get()) == 0 &&
                     SDL_RenderCopy(renderer.get(), kept.texture(), &from, nullptr) == 0;
        for (int step = 1; drawn && step < edgeStripHalvings; ++step) {
            drawn = SDL_SetRenderTarget(renderer.get(), steps[step].get()) == 0 &&
                    SDL_RenderCopy(renderer.get(), steps[step - 1].get(), nullptr, nullptr) == 0;
        }
        SDL_SetRenderTarget(renderer.get(), nullptr);
        return drawn ? steps.back().get() : nullptr;
    }

    void shadowEdges(const SDL_Rect& view) {
        const auto point = [](float x, float y, SDL_Color color) { return SDL_Vertex{{x, y}, color, {0, 0}}; };
        const SDL_Color clear{edgeShadow.r, edgeShadow.g, edgeShadow.b, 0};
        const float shadow = edgeShadowPixels;
        const float left = view.x, top = view.y, right = left + view.w, bottom = top + view.h;
        std::vector<SDL_Vertex> corners;
        if (view.x > 0) {
            for (const float edge : {left, right}) {
                const float out = edge == left ? edge - shadow : edge + shadow;
                corners.insert(corners.end(), {point(edge, top, edgeShadow), point(out, top, clear),
                                               point(edge, bottom, edgeShadow), point(out, bottom, clear)});
            }
        }
        if (view.y > 0) {
            for (const float edge : {top, bottom}) {
                const float out = edge == top ? edge - shadow : edge + shadow;
                corners.insert(corners.end(), {point(left, edge, edgeShadow), point(left, out, clear),
                                               point(right, edge, edgeShadow), point(right, out, clear)});
            }
        }
        std::vector<int> indices;
        for (int quad = 0; quad < static_cast<int>(corners.size()); quad += 4)
            indices.insert(indices.end(), {quad, quad + 1, quad + 2, quad + 1, quad + 3, quad + 2});
        if (!corners.empty())
            SDL_RenderGeometry(renderer.get(), nullptr, corners.data(), static_cast<int>(corners.size()),
                               indices.data(), static_cast<int>(indices.size()));
    }

    Options options;
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
    // Declared after the renderer, which must outlive it. It is kept in a frame of its own between draws, so that in
    // a window of another shape than the game's the game's edges can be carried on into the bars.
    KeptFrame kept{barColor};
    using TexturePointer = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;
    // For each bar, its softened edge strip at each halving, and the length they were made for.
    std::vector<std::vector<TexturePointer>> softStrips;
    std::array<int, 4> softLength{};
    std::optional<Atlas> atlas;
    std::optional<Painter> painter;
    std::future<Drawing> drawing;
    Vec2 pixels{0};
    float pixelsPerPoint = 1;
    std::optional<uint64_t> drawnRevision;
    // Whether the last frame drawn changed a good part of the screen.
    bool changedMuch = true;
    uint64_t lastInput = 0;
    int64_t shown = 0;
    // Whether the screen keeps its picture from one showing to the next.
    bool keepsShownPicture = false;
    // Whether the next showing must put the frame on the screen though nothing changed, as after the window was
    // covered or resized.
    bool showsWhole = true;
    bool minimised = false;
    // Whether the last list left nothing out.
    bool isWhole = false;
};

Window::Window(const Options& options) : parts(std::make_unique<Parts>(options)) {}

Window::~Window() = default;

std::vector<Window::Event> Window::pollEvents(float patience) {
    std::vector<Event> events;
    // What happens meanwhile waits for the next call.
    if (!parts->isReady()) return events;
    parts->ready();
    if (patience > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(patience * 1000));
    for (SDL_Event event; SDL_PollEvent(&event);) {
        parts->feedInput(event);
        if (const auto happened = parts->windowEvent(event)) events.push_back(*happened);
    }
    return events;
}

bool Window::awaitEvent(float seconds) {
    const auto milliseconds = static_cast<int>(std::ceil(seconds * 1000));
    // Until the driver is ready, nothing but its thread touches the window.
    if (!parts->isReady()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return false;
    }
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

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

void Window::draw() {
    Layout::finishPending();
    parts->ready();
    if (parts->drawnRevision == Scene::revision()) return;
    buildDrawList();
    submitDrawList();
}

void Window::buildDrawList() {
    parts->ready().paint(false);
}

void Window::submitDrawList() {
    if (!parts->ready().render()) return;
    SDL_RenderPresent(parts->renderer.get());
    ++parts->shown;
}

int64_t Window::framesShown() const {
    return parts->shown;
}

void Window::finishDrawing() {
    // Reading a pixel back can only be answered once everything before it is drawn.
    uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(parts->ready().renderer.get(), &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel));
}

void Window::forgetLastPicture() {
    parts->ready().kept.forget();
}

bool Window::isAtRest() const {
    return parts->isAtRest();
}

int Window::drawCalls() const {
    return static_cast<int>(parts->ready().painter->batches.size());
}

bool Window::keepsWholePictures() {
    Parts& drawn = parts->ready();
    return drawn.kept.keepsWholePictures(drawn.renderer.get());
}

const DrawList& Window::lastDrawList() const {
    return *parts->ready().painter;
}

int Window::graphicsKept() const {
    return parts->ready().painter->graphicsKept();
}

void Window::forgetDrawnShapes() {
    parts->ready().painter->forgetDrawnShapes();
}

void Window::countFilledPixels(bool counts) {
    parts->ready().kept.countFilled(counts);
}

int64_t Window::lastFilledPixels() const {
    return parts->ready().kept.filledPixels();
}

bool Window::lastListWhole() const {
    return parts->isWhole;
}

namespace {

template <class T>
void writeCounted(std::ofstream& out, const std::vector<T>& items) {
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
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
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

void Window::dumpDrawList(const std::filesystem::path& folder) {
    struct Batch {
        int page, firstVertex, firstIndex;
    };
    const Painter& painter = *parts->ready().painter;
    std::vector<SDL_Texture*> pages;
    std::vector<Batch> batches;
    for (const Painter::Batch& batch : painter.batches) {
        int page = -1;
        if (batch.page) {
            const auto known = std::ranges::find(pages, batch.page);
            page = static_cast<int>(known - pages.begin());
            if (known == pages.end()) pages.push_back(batch.page);
        }
        batches.push_back({page, batch.firstVertex, batch.firstIndex});
    }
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

int Window::atlasPages() const {
    return parts->atlas->sharedPages();
}

Bitmap Window::screenshot() {
    parts->ready().paint(true);
    parts->render(true);
    Bitmap picture(static_cast<int>(parts->pixels.x), static_cast<int>(parts->pixels.y));
    if (SDL_RenderReadPixels(parts->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.bytes.data(),
                             picture.width * 4) != 0)
        fail("cannot read the window");
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}

Bitmap Window::lastPicture() {
    Parts& drawn = parts->ready();
    Bitmap picture(static_cast<int>(drawn.pixels.x), static_cast<int>(drawn.pixels.y));
    SDL_SetRenderTarget(drawn.renderer.get(), drawn.kept.texture());
    const bool isRead = SDL_RenderReadPixels(drawn.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                             picture.bytes.data(), picture.width * 4) == 0;
    SDL_SetRenderTarget(drawn.renderer.get(), nullptr);
    if (!isRead) fail("cannot read the window");
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}
