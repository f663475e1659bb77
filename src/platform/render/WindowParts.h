#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/KeptFrame.h"
#include "platform/render/Painter.h"
#include "platform/render/PartialPresent.h"
#include "platform/render/Window.h"

// What the window's files share.
namespace windowing {

inline constexpr SDL_Color barColor{43, 33, 30, 255};
// Below this a text of the smallest size, 18 units, would be fewer than 9 pixels high.
inline constexpr SDL_Point smallestSize{360, 640};

[[noreturn]] void fail(std::string_view what);

class Video {
public:
    explicit Video(const Window::Options& options);
    ~Video();
};

struct Drawing {
    SDL_Renderer* renderer = nullptr;
    std::optional<Atlas> atlas;
    bool keepsShownPicture = false;
    std::optional<PartialPresent> partialPresent;
    bool copiesScreenOnCard = false;
};

}  // namespace windowing

// The window's own state, shared by its files: opening it, its events and input, its frame, the backdrop in its bars,
// and the pictures it keeps or writes out.
struct Window::Parts {
    using Video = windowing::Video;
    using Drawing = windowing::Drawing;

    explicit Parts(const Options& options);
    ~Parts();

    void open(SDL_Point size);
    // Waits for the renderer, the first time.
    Parts& ready();
    // A title bar, known only once the window exists, may push a new window past the bottom of the screen.
    void fitOnScreen();
    bool isReady() const;
    void measure();

    Vec2 toCanvas(int x, int y) const;
    void feedInput(const SDL_Event& event);
    std::optional<Event> windowEvent(const SDL_Event& event);

    void paint(bool patient);
    // Draws the list into the kept frame, again only where it differs from the last one, and puts the frame on the
    // screen. Returns false when nothing changed, so that nothing need be shown.
    bool render(bool whole = false);
    // Puts what the last render changed on the screen.
    void present();
    bool isAtRest() const;
    // How coarse a change may be before this frame draws it: at rest what breathes, and in the frames that come
    // between two at rest, only what strides across the screen.
    Damage::Pace nextPace() const;
    // In pixels, the part of the window that the canvas covers.
    SDL_Rect viewRect() const;

    // The wall, the floor and the counter run on beside the game, shaded, with a soft shadow at its edges.
    void showFrameWithBackdrop(const SDL_Rect& view);
    // Whether a change in those boxes changes the bars too, which carry on the game's edges.
    bool reachesTheBars(const std::vector<Damage::Box>& boxes, const SDL_Rect& view) const;
    // The edge strip of a bar averaged along its length: each step draws it into a picture half as long, which with
    // linear filtering takes the mean of two pixels. None where the renderer cannot draw into a picture.
    SDL_Texture* softened(int bar, const SDL_Rect& from);
    void shadowEdges(const SDL_Rect& view);

    Options options;
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
    // Declared after the renderer, which must outlive it. It is kept in a frame of its own between draws, so that in
    // a window of another shape than the game's the game's edges can be carried on into the bars.
    KeptFrame kept{windowing::barColor};
    // For each bar, its softened edge strip at each halving, and the length they were made for.
    std::vector<std::vector<TargetTexture>> softStrips;
    std::array<int, 4> softLength{};
    std::optional<Atlas> atlas;
    // Made with the window, and told its scale as soon as the window is measured, so that glyphs are drawn ahead
    // while the graphics driver starts.
    GlyphCache glyphs{PictureWorkers::shared(), Painter::glyphKey};
    std::optional<Painter> painter;
    std::future<Drawing> drawing;
    Vec2 pixels{0};
    float pixelsPerPoint = 1;
    std::optional<uint64_t> drawnRevision;
    // Whether the last frame drawn changed a good part of the screen.
    bool changedMuch = true;
    uint64_t lastInput = 0;
    // What happened to the window while the loop waited for a touch, for the next `pollEvents`.
    std::vector<Event> eventsTaken;
    // Whether frames at rest draw only what strides across the screen.
    bool onlyStrides = false;
    // Whether every change is drawn at once, however small.
    bool drawsEveryChange = false;
    int64_t shown = 0;
    // Whether the screen keeps its picture from one showing to the next.
    bool keepsShownPicture = false;
    // Where the driver can show a part of the screen, the screen keeps its picture too, and only what changed is shown.
    std::optional<PartialPresent> partialPresent;
    // What the next showing puts on the screen.
    std::vector<Damage::Box> toShow;
    // Whether the next showing must put the frame on the screen though nothing changed, as after the window was
    // covered or resized.
    bool showsWhole = true;
    bool minimised = false;
    // Whether the last list left nothing out.
    bool isWhole = false;
};
