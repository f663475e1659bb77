#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Geometry.h"

class Atlas;
class Painter;

// A developer's immediate-mode GUI over the game: every frame its user issues all of its controls again, and a button
// reports its click in the frame that handles it. Nothing of it exists until the first control is issued, so a game
// that never issues one pays nothing for it. Boxes are in pixels of the game's view, from its top left, y downwards.
//
// While its controls are shown, a press on one of them goes to it and not to the scene below.
//
// Its glyphs are drawn on the picture threads, first for the sizes and characters that its first frame issues (or that
// its user asked for ahead) and again whenever a frame issues new ones. Meanwhile its controls answer nothing, and it
// shows what it showed last; a text issued with characters still to come is left out until they come.
class ImmediateGui {
public:
    // Multiplies the colours of what is drawn after it, as a tint.
    static void setTint(const Color& tint);
    // An empty button. True in the frame that handles a click on it.
    static bool button(const Rect& box);
    // White, bold text of that pixel size, tinted, either centred in the box or from its left edge, centred upright.
    static void text(const Rect& box, std::string_view text, float pixelSize, bool centred);

    // A framed, scrolling list of lines, kept at its end while the reader has not scrolled away from it.
    static void beginList(const Rect& box);
    static void listLine(std::string_view line, const Color& color);
    static void endList();
    // Asks for the glyphs of a text that a later frame may issue, such as a line of the log before the log is shown,
    // so that they are drawn with those asked for next and that frame shows it at once; in that pixel size too, if
    // given, or else in the list's.
    static void wantGlyphs(std::string_view text, std::optional<float> pixelSize = std::nullopt);
    // Begins drawing the glyphs asked for so far now, rather than at the end of the frame, so that a user that asks
    // for all of its texts ahead has them in time for its first frame that shows.
    static void drawGlyphsAhead();

    // Whether the last frame issued anything, that is whether there is something to paint.
    static bool isShowing();
    // Whether the last frame issued controls that went without the library, or texts left out, as their glyphs were
    // still being drawn.
    static bool isWaitingForGlyphs();

    // The end of a frame: what was issued becomes the picture to paint over the scene.
    static void endFrame();
    // Adds the picture to the painter's lists, over the scene, with the view's top left at `origin`.
    static void paint(Painter& painter, Atlas& atlas, Vec2 origin);
    // Between frames: glyphs that the picture threads have finished go onto the atlas's pages now, so that the frame
    // that first draws from them does not send them.
    static void sendAhead(Atlas& atlas);
    // Waits until the glyphs asked for are drawn, for a game that steps its frames faster than they come.
    static void awaitGlyphs();
    // Forgets everything, the fonts included. Each run starts without it.
    static void shutDown();
};
