#pragma once

#include <cstdint>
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
    // Where a frame's picture was unlike the whole drawing's.
    struct Mismatch {
        std::string step;
        int frame = 0;
        // The pixels unlike beyond the tolerance, the box around them and the largest difference of a channel.
        int64_t pixels = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        int most = 0;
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
    // Compares two pictures of the same size.
    static std::optional<Mismatch> compare(const Bitmap& kept, const Bitmap& whole);

    const std::vector<Mismatch>& mismatches() const { return found; }
    int framesChecked() const { return checked; }
    // The pictures of the mismatch with the most pixels unlike, kept and whole.
    const Bitmap& worstKept() const { return worst.kept; }
    const Bitmap& worstWhole() const { return worst.whole; }

private:
    Window& window;
    std::vector<Mismatch> found;
    int checked = 0;
    struct {
        int64_t pixels = 0;
        Bitmap kept, whole;
    } worst;
};
