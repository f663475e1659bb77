/*
 * Plays random mischief on a headless game, with all choices drawn from one seeded dice, so an
 * added or removed draw shifts the ones after it. One run holds several strikes, and each strike
 * reports through wasFault whether it was stray input or a fault. Stray input is closed in the
 * ledger as play, where spending is tolerated. A fault is judged by itself, against holdings taken
 * just before it.
 */
#include "lab/autoplay/Chaos.h"

#include "lab/play/HeadlessGame.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "server/LocalServer.h"

namespace {

constexpr float strikeChance = 0.3f;
constexpr int longestRun = 8;

}  // namespace

std::string Chaos::maybeStrike() {
    std::string deeds;
    if (!isServerUp && dice.range(0, 20) == 0) {
        setServerUp(true);
        ledger.closeFault("server up");
        deeds = "server up; ";
    }
    for (int left = dice.value() < strikeChance ? dice.range(1, longestRun + 1) : 0; left > 0; --left) {
        wasFault = false;
        const std::string deed = strike();
        deeds += deed + "; ";
        // A stray tap may well have answered the question whether to quit.
        if (!game.isRunning()) game.start();
        // Comes before the frames below, so that what play changes in them is not blamed on the
        // fault.
        if (wasFault) ledger.closeFault(deed);
        game.frames(dice.range(0, 6));
        if (!game.isRunning()) game.start();
        ledger.closePlay({}, {}, true);
    }
    return deeds;
}

// Closes the ledger even if the server was up already, so play since the last close would be
// judged as a fault's doing.
void Chaos::calmDown() {
    setServerUp(true);
    ledger.closeFault("server up");
}

std::string Chaos::strike() {
    constexpr double hour = 3600;
    const int roll = dice.range(0, 100);
    // The same roll picks deed and aim: 45 double-taps anywhere, 46 double-taps a control.
    const Vec2 point = roll % 3 == 0 ? anyPoint() : anyControl();
    const std::string where = fmt::format(" at {:.0f},{:.0f}", point.x, point.y);
    if (roll < 45) return quickTap(point), "tap" + where;
    if (roll < 60) return quickTap(point), quickTap(point), "double tap" + where;
    if (roll < 72) return player.drag(anyPoint(), anyPoint(), dice.range(0.05f, 0.4f)), "drag";
    if (roll < 78) {
        // A second finger, a pause or a quit comes down in the middle of a drag.
        Input::press(anyPoint());
        game.frames();
        Input::move(anyPoint());
        game.frames(2);
        // Rolls 72 to 75 tap with pointer 1, apart from the dragging finger; 76 pauses and 77
        // restarts.
        roll < 76 ? quickTap(point, 1) : roll == 76 ? game.pause(5) : game.restart();
        Input::release(anyPoint());
        return "interrupted drag";
    }
    if (roll < 90) return player.back(), "back";
    // What led up to it is accounted apart, so that the fault is judged alone.
    ledger.closePlay({}, {}, true);
    wasFault = true;
    if (roll < 92) return player.resize(dice.range(300, 1400), dice.range(400, 1400)), "resize";
    if (roll < 95) return game.pause(dice.range(0.f, 2.f) * hour), "pause";
    if (roll < 97) return game.restart(dice.range(0.f, 2.f) * hour), "restart";
    if (roll < 98) return game.moveClock(dice.range(0.f, 30.f) * hour), "clock jump";
    // The flip runs before the text is chosen, so the deed names the new state.
    return setServerUp(!isServerUp), isServerUp ? "server up" : "server down";
}

Vec2 Chaos::anyPoint() {
    const Rect screen = Scene::top().localRect();
    const float x = dice.range(screen.min.x, screen.max.x);
    return {x, dice.range(screen.min.y, screen.max.y)};
}

// Prefers what can be reached, as most of the controls in the scene lie under some dialog.
Vec2 Chaos::anyControl() {
    constexpr int tries = 12;
    const auto controls = Scene::top().getAllInChildren<Selectable>();
    // Picks may repeat; after 12 covered ones, or with no controls, any point will do.
    for (int i = 0; i < tries && !controls.empty(); ++i) {
        const Ref<Node> node = dice.pick(controls)->node();
        if (player.canTap(node)) return node->canvasRect().center();
    }
    return anyPoint();
}

void Chaos::quickTap(Vec2 point, int pointerId) {
    // The first half of a double tap may have quit the game.
    if (!game.isRunning()) return;
    Input::press(point, pointerId);
    Input::release(point, pointerId);
    game.frames();
}

void Chaos::setServerUp(bool up) {
    // Stores the new state and compares the old, so a repeated call neither starts nor stops the
    // server twice.
    if (std::exchange(isServerUp, up) == up) return;
    if (up) {
        game.server().start();
    } else {
        game.server().stop();
    }
}
