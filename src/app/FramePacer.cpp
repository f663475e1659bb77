#include "app/FramePacer.h"

#include <thread>

#include "platform/render/GlyphCache.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"

FramePacer::FramePacer(InputWait awaitInput) : awaitInput(std::move(awaitInput)) {}

float FramePacer::awaitFrame(Pace pace, Window& window) {
    const int64_t shown = window.framesShown();
    // Of the frames that come sooner for what strides, every other one draws only that.
    betweenRests = pace == Pace::AtRest && lastPace == Pace::AtRest &&
                   cadence.frames() == RestCadence::stridingFrames && !betweenRests;
    lastPace = pace;
    const int restFrames =
        cadence.next(pace == Pace::AtRest, shown != std::exchange(lastShown, shown), window.longestStep());
    // What can be done ahead fills the time until the frame is due, and the loading screen's frames need theirs: of
    // that, only the glyphs that the picture threads have drawn ahead meanwhile are kept, thousands of them as the
    // game starts, which the first frame would otherwise file all at once.
    if (pace != Pace::Loading) {
        Ahead::work(due);
    } else if (GlyphCache* const glyphs = GlyphCache::drawing()) {
        glyphs->collect();
    }
    bool woken = false;
    const float left = std::chrono::duration<float>(due - Steady::now()).count();
    if (pace == Pace::Loading) {
        std::this_thread::sleep_until(due);
    } else if (left > 0) {
        const bool anything = pace == Pace::AtRest;
        woken = awaitInput ? awaitInput(left, anything) : anything ? window.awaitEvent(left) : window.awaitTouch(left);
    }
    const auto now = Steady::now();
    if (woken) {
        // Woken by the player: the frames that answer follow at full pace.
        due = now + Frame;
    } else {
        // A late frame is not made up for.
        due = std::max(due + (pace == Pace::Loading  ? LoadingFrame
                              : pace == Pace::AtRest ? restFrames * Frame
                                                     : Frame),
                       now);
    }
    return std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), longestStep);
}

bool FramePacer::loadingScreenDue() {
    const auto now = Steady::now();
    if (now - lastLoadingScreen < 2 * Frame) return false;
    lastLoadingScreen = now;
    return true;
}
