#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

// The game's window. It draws the scene, keeps the `Viewport` fitted and feeds `Input`.
class Window {
public:
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Placement&) const = default;
    };

    struct Options {
        std::string title;
        // 0 opens at 9:16, nearly as tall as the display allows.
        int width = 0;
        int height = 0;
        // Where the player left the window, in screen points. One that no display shows is not used.
        std::optional<Placement> place;
        // Draws with no display, for screenshots and benchmarks.
        bool offscreen = false;
        bool softwareRenderer = false;
    };

    enum class Event { Close, Minimised, Restored, FocusGained, FocusLost };

    // Throws when no window can be opened.
    explicit Window(const Options& options);
    ~Window();

    // With a time in seconds it sleeps until something happens, at most that long. SIGINT and SIGTERM are a `Close`.
    std::vector<Event> pollEvents(float patience = 0);
    // Sleeps until something happens, at most that long, leaving it to `pollEvents`; whether something did.
    bool awaitEvent(float seconds);
    // Sleeps at most that long, or until the player presses or lets go, touches or types; whether they did. What
    // comes meanwhile is taken in as it comes, the window's own events left to `pollEvents`.
    bool awaitTouch(float seconds);
    void resize(int width, int height);
    // Where the window is now, in screen points.
    Placement placement() const;
    // Where a point of the canvas stands in the window, in its points, as a pointer would press it there.
    Vec2 pointOf(Vec2 canvasPoint) const;
    // A new window's size on a screen whose free part is that high (0 for no screen): 9:16, leaving a little free.
    static Placement firstSizeOn(int usableHeight);

    // Whether the graphics driver, started on a thread of its own as the window opens, is ready: until then `draw`
    // waits for it.
    bool canDraw() const;
    // Draws and shows the scene, unless nothing has changed since the last time.
    void draw();
    // Whether nobody has touched the game for a while and the last frame drawn changed little of the screen: what
    // moves then only breathes, and may move at a slower pace.
    bool isAtRest() const;
    // Input that reached the game by another way than this window, as a test player's does, counts now for whether
    // the game is at rest as the window's own does.
    void noteInput();
    Bitmap screenshot();
    // The picture in the kept frame as the draws so far have left it, each drawing only what changed.
    Bitmap lastPicture();
    // The last list submitted drawn whole, apart from the kept frame but where it is (on the screen, or into a frame of
    // its own), as it should show: what a dialog's picture still to come leaves out of the kept frame is left out of it
    // too. The kept frame is left as it was, so that the frames after it are drawn as if this had not been.
    Bitmap wholeDrawing();

    // The two halves of `draw`, for measuring: the game's own work, and handing its vertices to SDL.
    void buildDrawList();
    void submitDrawList();
    // Waits until the driver has drawn all it was given, so that its rasterising is not counted in the next frame.
    void finishDrawing();
    // The next list submitted is drawn whole, as if nothing had been kept of the last one.
    void forgetLastPicture();
    int drawCalls() const;
    // Whether a dialog that moves as a whole is drawn as a picture of its own, a large one into it over a few frames;
    // with the software renderer it is drawn piece by piece, whole in every frame.
    bool keepsWholePictures();
    // The last list built, and how many graphics it drew again from what they drew before.
    const DrawList& lastDrawList() const;
    int graphicsKept() const;
    // In pixels, how far the graphic that moved furthest went since the list before the last.
    float longestStep() const;
    // The next list is built with every graphic drawn anew.
    void forgetDrawnShapes();
    // With `counts`, each frame adds up the pixels that it gives the rasteriser to fill, which costs a little: for
    // measuring.
    void countFilledPixels(bool counts);
    // Those of the last frame drawn, in triangles, copies and fills.
    int64_t lastFilledPixels() const;
    // The pixels filled drawing the new pictures of what moves as a whole in bands, such as a dialog's panel as it
    // rises, in the frames and between them, since the window opened.
    int64_t newPicturePixels() const;
    // The draws, each cut to its clip, that the last frame drawn gave the driver.
    int lastDraws() const;
    // The pixels that the last frame shown put on the screen.
    int64_t lastShownPixels() const;
    // The pixels that the last frame drawn read back from the screen to the processor, counted only while the filled
    // ones are.
    int64_t lastReadBackPixels() const;
    // The pixels that the last frame drawn copied from the screen on the graphics card, as a cover came over it.
    int64_t lastCopiedFromScreenPixels() const;
    // The pixels that the last frame drawn had given the driver to fill before it first copied the screen so, which the
    // copy waits for; none where it copied nothing.
    std::optional<int64_t> lastFilledBeforeScreenCopy() const;
    // Whether the last list built drew every picture and glyph, leaving none for later frames.
    bool lastListWhole() const;
    // Writes the last list built and the pages it draws from into the folder, to be drawn by another program: frame.bin
    // holds the window's size, then the vertices, the indices, the batches (page, first vertex, first index) and
    // each page's scaling, each list after its count; page-N.bmp holds the pages.
    void dumpDrawList(const std::filesystem::path& folder);
    // How many frames have been put on the screen.
    int64_t framesShown() const;
    // Whether frames at rest draw only what strides across the screen, as those that come between two at rest for it
    // do, leaving what only breathes for the frame at rest after them.
    void drawOnlyStrides(bool only);
    // Whether each frame draws every change at once, however small, instead of leaving a corner that moved by less than
    // half a pixel or a colour that changed by a shade or two where it was drawn for a while: the kept picture is then
    // the one that drawing the list whole makes, to be checked against it.
    // The software renderer's picture then also differs from it a little where the last frame stretched a picture cut
    // by a rectangle drawn again: those parts, as rectangles in pixels.
    void drawEveryChange(bool every);
    std::vector<Placement> lastResampled() const;
    // Whether each frame puts only what changed on the screen, which keeps the rest from the frames before.
    bool showsOnlyWhatChanged() const;
    // The pages of small pictures and glyphs kept on the graphics card.
    int atlasPages() const;
    // The bytes of pictures sent to the graphics card since the last call, in frames and between them.
    int64_t takeBytesUploaded();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
