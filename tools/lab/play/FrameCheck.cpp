#include "lab/play/FrameCheck.h"

#include <cstdlib>

#include "platform/render/Window.h"

FrameCheck::FrameCheck(Window& window) : window(window) {
    window.drawEveryChange(true);
}

void FrameCheck::check(const std::string& step) {
    // The kept picture first: it is read from where the window left it.
    Bitmap kept = window.lastPicture();
    Bitmap whole = window.wholeDrawing();
    const int frame = checked++;
    std::optional<Mismatch> unlike = compare(kept, whole);
    if (!unlike) return;
    unlike->step = step;
    unlike->frame = frame;
    if (unlike->pixels > worst.pixels) {
        worst.pixels = unlike->pixels;
        worst.kept = std::move(kept);
        worst.whole = std::move(whole);
    }
    found.push_back(std::move(*unlike));
}

std::optional<FrameCheck::Mismatch> FrameCheck::compare(const Bitmap& kept, const Bitmap& whole) {
    if (kept.width != whole.width || kept.height != whole.height)
        return Mismatch{
            .pixels = int64_t{whole.width} * whole.height, .right = whole.width, .bottom = whole.height, .most = 255};
    Mismatch unlike{.left = kept.width, .top = kept.height};
    // How far the pixel's channels lie outside those of the other picture's pixels around it: a corner that the kept
    // frame leaves where it was until it has moved half a pixel (a pixel at rest) shifts an edge by less than one.
    const auto outside = [](const Bitmap& picture, const Bitmap& around, int x, int y) {
        const uint8_t* const pixel = picture.pixel(x, y);
        int apart = 0;
        for (int channel = 0; channel < 3; ++channel) {
            int least = 255, most = 0;
            for (int near = std::max(y - 1, 0); near <= std::min(y + 1, around.height - 1); ++near) {
                for (int beside = std::max(x - 1, 0); beside <= std::min(x + 1, around.width - 1); ++beside) {
                    const int value = around.pixel(beside, near)[channel];
                    least = std::min(least, value);
                    most = std::max(most, value);
                }
            }
            apart = std::max({apart, least - pixel[channel], pixel[channel] - most});
        }
        return apart;
    };
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            const uint8_t* const a = kept.pixel(x, y);
            const uint8_t* const b = whole.pixel(x, y);
            if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) <= tolerance) continue;
            const int apart = std::max(outside(kept, whole, x, y), outside(whole, kept, x, y));
            if (apart <= tolerance) continue;
            ++unlike.pixels;
            unlike.most = std::max(unlike.most, apart);
            unlike.left = std::min(unlike.left, x);
            unlike.top = std::min(unlike.top, y);
            unlike.right = std::max(unlike.right, x + 1);
            unlike.bottom = std::max(unlike.bottom, y + 1);
        }
    }
    if (unlike.pixels == 0) return std::nullopt;
    if (unlike.pixels <= specks &&
        (unlike.right - unlike.left > 2 || unlike.bottom - unlike.top > 2 || unlike.pixels == 1))
        return std::nullopt;
    return unlike;
}
