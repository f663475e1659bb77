#include "lab/play/FrameCheck.h"

#include <cstdlib>

#include "platform/render/Window.h"

namespace {

bool isSame(const uint8_t* a, const uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

int apart(const uint8_t* a, const uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Whether so many pixels unlike, in that box, are no more than a few pinholes, each apart from the others.
bool isSpecks(int64_t pixels, const FrameCheck::Area& box) {
    return pixels <= FrameCheck::specks && (box.right - box.left > 2 || box.bottom - box.top > 2 || pixels == 1);
}

}  // namespace

FrameCheck::FrameCheck(Window& window) : window(window) {
    window.drawEveryChange(true);
}

void FrameCheck::check(const std::string& step) {
    // The kept picture first: it is read from where the window left it.
    Bitmap kept = window.lastPicture();
    Bitmap whole = window.wholeDrawing();
    const auto pixels = static_cast<size_t>(kept.width) * kept.height;
    if (lastKept.width != kept.width || lastKept.height != kept.height || whole.width != kept.width ||
        whole.height != kept.height) {
        lastKept = {};
        lastWhole = {};
        causes.assign(pixels, Cause::None);
        resampledAt.assign(pixels, 0);
    }
    // A pixel resampled in this frame is drawn anew, whatever it shows: the same as before, by chance, or not.
    std::ranges::replace(resampledAt, resampledNow, resampledBefore);
    for (const Window::Placement& part : window.lastResampled()) {
        for (int y = std::max(part.y, 0); y < std::min(part.y + part.height, kept.height); ++y) {
            for (int x = std::max(part.x, 0); x < std::min(part.x + part.width, kept.width); ++x)
                resampledAt[static_cast<size_t>(y) * kept.width + x] = resampledNow;
        }
    }
    const int frame = checked++;
    std::vector<Cause> now(pixels, Cause::None);
    std::optional<Mismatch> unlike = compare(kept, whole, [&](int x, int y) {
        const Cause cause = causeAt(kept, whole, x, y);
        now[static_cast<size_t>(y) * kept.width + x] = cause;
        return cause == Cause::Resampled;
    });
    causes = std::move(now);
    if (unlike) {
        unlike->step = step;
        unlike->frame = frame;
        const int64_t seams = unlike->pixels - unlike->resampled;
        if (seams > worst.seams || (seams == worst.seams && unlike->pixels > worst.pixels)) {
            worst.seams = seams;
            worst.pixels = unlike->pixels;
            worst.kept = kept;
            worst.whole = whole;
        }
        found.push_back(std::move(*unlike));
    }
    lastKept = std::move(kept);
    lastWhole = std::move(whole);
}

// A pixel that the software renderer stretched anew in this frame, where a rectangle drawn again cut a picture, is its
// sampling, also where it came out as it was. Of the others, one left as it was where the whole drawing changed is a
// seam, one that neither drawing changed is what it was, and one drawn anew is the renderer's sampling where it
// stretched a picture so in an earlier frame.
FrameCheck::Cause FrameCheck::causeAt(const Bitmap& kept, const Bitmap& whole, int x, int y) const {
    const size_t at = static_cast<size_t>(y) * kept.width + x;
    if (lastKept.width == 0 || resampledAt[at] == resampledNow)
        return resampledAt[at] != 0 ? Cause::Resampled : Cause::Seam;
    const bool isKeptAsItWas = isSame(kept.pixel(x, y), lastKept.pixel(x, y));
    const bool isWholeAsItWas = apart(whole.pixel(x, y), lastWhole.pixel(x, y)) <= tolerance;
    if (isKeptAsItWas && !isWholeAsItWas) return Cause::Seam;
    if (isKeptAsItWas && causes[at] != Cause::None) return causes[at];
    return resampledAt[at] ? Cause::Resampled : Cause::Seam;
}

std::optional<FrameCheck::Mismatch> FrameCheck::compare(const Bitmap& kept, const Bitmap& whole,
                                                        const std::function<bool(int x, int y)>& isResampled) {
    if (kept.width != whole.width || kept.height != whole.height)
        return Mismatch{.pixels = int64_t{whole.width} * whole.height,
                        .box = {0, 0, whole.width, whole.height},
                        .most = 255,
                        .seams = {0, 0, whole.width, whole.height}};
    Mismatch unlike;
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
            if (apart(kept.pixel(x, y), whole.pixel(x, y)) <= tolerance) continue;
            const int beyond = std::max(outside(kept, whole, x, y), outside(whole, kept, x, y));
            if (beyond <= tolerance) continue;
            ++unlike.pixels;
            unlike.most = std::max(unlike.most, beyond);
            unlike.box.add(x, y);
            if (isResampled && isResampled(x, y)) {
                ++unlike.resampled;
            } else {
                unlike.seams.add(x, y);
            }
        }
    }
    if (unlike.pixels == 0 || isSpecks(unlike.pixels, unlike.box)) return std::nullopt;
    // Amid the renderer's sampling, a pixel that it resampled in an earlier frame may come out as it was under a faint
    // layer that changes over it, by chance, where the whole drawing's pixel changes: alone, it is sampling too, as a
    // part left undrawn is a line or more.
    if (unlike.resampled > 0 && isSpecks(unlike.pixels - unlike.resampled, unlike.seams)) {
        unlike.resampled = unlike.pixels;
        unlike.seams = {};
    }
    return unlike;
}
