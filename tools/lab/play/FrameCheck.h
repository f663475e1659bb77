#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

class Window;

// Holds the window's kept frame to the same list drawn whole: after each frame, the picture that drawing only what
// changed has left must be the one that drawing everything afresh makes. Reading the pictures back is slow, so this
// serves tools and tests, never a figure.
class FrameCheck {
public:
    // A box of pixels, empty until one is added.
    struct Area {
        int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max(), right = 0, bottom = 0;
        void add(int x, int y) {
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
        bool empty() const { return right <= left; }
    };
    // Where a frame's picture was unlike the whole drawing's.
    struct Mismatch {
        std::string step;
        int frame = 0;
        // The pixels unlike beyond the tolerance, the box around them and the largest difference of a channel.
        int64_t pixels = 0;
        Area box;
        int most = 0;
        // Of those, the pixels that the software renderer's own sampling accounts for: drawn anew where it stretched a
        // picture cut by a rectangle drawn again, which it samples a little apart from the picture drawn uncut, and a
        // pixel or two alone beside such pixels; and the box around the others.
        int64_t resampled = 0;
        Area seams;
        // Whether more is unlike than the renderer's sampling: a part left as it was where the whole drawing changed,
        // or drawn anew unlike it elsewhere, such as a rectangle drawn without a neighbour, or with a picture sampled
        // at another offset.
        bool isSeam() const { return pixels > resampled; }
    };

    // A channel may differ by this much: a dialog's picture is blended in with its colours weighed by their opacity,
    // each rounded to a whole shade, where drawn whole its pieces may be blended onto what lies below them one by one,
    // which rounds differently by a shade or two for each faint layer.
    static constexpr int tolerance = 6;
    // A frame unlike in no more pixels than this, each apart from the others, is alike: two triangles that meet may
    // leave a pinhole between them in one place of the picture and not in another, as they fall differently on pixels.
    static constexpr int64_t specks = 2;

    // From now on the window draws every change at once, however small, as a whole drawing does.
    explicit FrameCheck(Window& window);

    // Compares the frame last drawn, named by the step, and notes it if it is unlike.
    void check(const std::string& step);
    // Compares two pictures of the same size. Each pixel unlike is counted as resampled where `isResampled` says so.
    static std::optional<Mismatch> compare(const Bitmap& kept, const Bitmap& whole,
                                           const std::function<bool(int x, int y)>& isResampled = {});

    const std::vector<Mismatch>& mismatches() const { return found; }
    int framesChecked() const { return checked; }
    // The pictures of the mismatch with the most pixels unlike beyond the renderer's sampling, or else with the most
    // pixels unlike, kept and whole.
    const Bitmap& worstKept() const { return worst.kept; }
    const Bitmap& worstWhole() const { return worst.whole; }

private:
    // Why a pixel of the last frame checked was unlike.
    enum class Cause : uint8_t { None, Resampled, Seam };
    Cause causeAt(const Bitmap& kept, const Bitmap& whole, int x, int y) const;

    Window& window;
    std::vector<Mismatch> found;
    int checked = 0;
    struct {
        int64_t seams = -1, pixels = 0;
        Bitmap kept, whole;
    } worst;
    // The last frame's pictures and the cause of each of its pixels unlike; where the software renderer has stretched
    // a picture cut by a rectangle drawn again.
    Bitmap lastKept, lastWhole;
    std::vector<Cause> causes;
    // Where it was resampled: in an earlier frame, or in this one.
    static constexpr uint8_t resampledBefore = 1, resampledNow = 2;
    std::vector<uint8_t> resampledAt;
};
