#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"

// The packaged typefaces, with the fallback that draws Chinese.
class Fonts {
public:
    struct Face;
    struct Glyph {
        // White; empty for a blank.
        Bitmap bitmap;
        // From the pen on the baseline to the bitmap's top left corner, in pixels, y upwards.
        Vec2 offset{0};
    };
    // A glyph to draw, in the typeface that has it. With an outline it is the glyph's edge alone, that many pixels to
    // either side.
    struct Order {
        char32_t code;
        const Face* face;
        int pixelSize;
        int outline;
    };

    // Opens the Latin faces on a picture thread, so that the first text measured or drawn finds them open or nearly.
    static void openAhead();
    // As a fraction of the font size.
    static float advance(char32_t code, FontWeight weight);
    static bool canDraw(char32_t code);
    static Order order(char32_t code, FontWeight weight, int pixelSize, int outline);
    // Unlike the others, which belong to the main thread, this may run on any thread.
    static Glyph render(const Order& order);
    // The threads that draw share sets of opened faces, opening one more only while every other set is drawing. Once
    // nobody draws, all sets but one may be closed; any thread may ask.
    static void closeSpareSets();
    static int drawingSets();

    static bool isIdeographic(char32_t code) { return code >= 0x2E80; }
};
