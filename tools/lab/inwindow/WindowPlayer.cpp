// Autoplay's player in the real program, for measuring the game as it is played there: `kestrova --player` loads this
// library, and the player plays the window's game as a person would, by looking at the screen and touching it. It
// prints every ten seconds what it has done, and what the allocator holds.
#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "board/bag/MyItemManager.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "home/startup/LoginScene.h"
#include "lab/autoplay/Regular.h"
#include "lab/play/Stage.h"

namespace {

// Thrown to the player when the game ends.
struct GameEnded {};

using Steady = std::chrono::steady_clock;

// The frames of the program's own loop. The player has a thread of its own, which runs only while the game's thread
// waits for it between two frames, so that the two never run at once and the player sees each frame whole. A wait
// lasts as long as its frames would at the display's pace, and at least one frame: the loop steps far less often while
// little changes, and a player who waits a second waits a second, not sixty of its steps.
class WindowStage final : public Stage {
public:
    void frames(int count) override {
        std::unique_lock lock(turn);
        if (ending) throw GameEnded{};
        if (count <= 0) return;
        due = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                  std::chrono::duration<double>(count * static_cast<double>(frameSeconds())));
        playersTurn = false;
        changed.notify_all();
        changed.wait(lock, [this] { return playersTurn || ending; });
        if (ending) throw GameEnded{};
    }
    // At the display's pace.
    float frameSeconds() const override { return 1.f / 60; }

    // On the game's thread, after each frame: the player's turn once the frames that it waits for have passed.
    void betweenFrames(const std::function<void(Stage&)>& play) {
        std::unique_lock lock(turn);
        if (finished) return;
        if (!player.joinable()) {
            player = std::thread([this, play] { playUntilTheEnd(play); });
        } else if (Steady::now() < due) {
            return;
        }
        playersTurn = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !playersTurn; });
    }

    void stop() {
        {
            const std::lock_guard lock(turn);
            ending = true;
            changed.notify_all();
        }
        if (player.joinable()) player.join();
    }

private:
    void playUntilTheEnd(const std::function<void(Stage&)>& play) {
        {
            std::unique_lock lock(turn);
            changed.wait(lock, [this] { return playersTurn || ending; });
        }
        try {
            if (!ending) play(*this);
        } catch (const GameEnded&) {
        } catch (const std::exception& fault) {
            fmt::print("player stopped: {}\n", fault.what());
        }
        std::fflush(stdout);
        const std::lock_guard lock(turn);
        finished = true;
        playersTurn = false;
        changed.notify_all();
    }

    std::mutex turn;
    std::condition_variable changed;
    Steady::time_point due;
    bool playersTurn = false;
    bool ending = false;
    bool finished = false;
    std::thread player;
};

// Plays on until the game ends. Where the player would leave for want of energy, it gets a fresh helping and plays on,
// so that the whole time is play. A screen that it cannot leave is backed out of, and only many in a row stop it.
void playOn(Stage& stage) {
    constexpr double longestLoadingSeconds = 120;
    constexpr double restSeconds = 2;
    constexpr int mostFaultsInARow = 30;
    constexpr auto reportPeriod = std::chrono::seconds(10);
    if (!stage.waitUntil(hasEnteredGame, longestLoadingSeconds))
        throw std::runtime_error("the game never reached the board");
    Player player(stage);
    Regular regular(stage, player, 1);
    regular.beginVisit();
    int deeds = 0, visits = 1, faults = 0, faultsInARow = 0;
    const auto start = Steady::now();
    auto nextReport = start;
    while (true) {
        try {
            if (regular.act()) {
                ++deeds;
                faultsInARow = 0;
            } else {
                const int full = MyItemManager::getMaxRecoverEnergy();
                if (DB::User().getItem(MyItemType::Energy) < full) player.setItem(MyItemType::Energy, full);
                stage.wait(restSeconds);
                regular.beginVisit();
                ++visits;
            }
        } catch (const GameEnded&) {
            throw;
        } catch (const std::exception& fault) {
            ++faults;
            fmt::print("player fault: {}\n", fault.what());
            if (++faultsInARow >= mostFaultsInARow) throw;
            player.back();
            stage.wait(1);
        }
        if (Steady::now() < nextReport) continue;
        nextReport += reportPeriod;
        // In use: what the program and its libraries have allocated and not freed, the large blocks mapped on their own
        // included. Free: what the heaps keep for later allocations, some of which they may have given back to the
        // system while keeping its addresses.
        const struct mallinfo2 heap = mallinfo2();
        constexpr double megabyte = 1024 * 1024;
        fmt::print(
            "played minutes={:.1f} deeds={} merges={} orders={} visits={} level={} faults={} heap_used_mb={:.1f} "
            "heap_free_mb={:.1f}\n",
            std::chrono::duration<double, std::ratio<60>>(Steady::now() - start).count(), deeds, regular.merges,
            regular.ordersServed, visits, DB::User().Level, faults,
            static_cast<double>(heap.uordblks + heap.hblkhd) / megabyte, static_cast<double>(heap.fordblks) / megabyte);
        std::fflush(stdout);
    }
}

WindowStage& stage() {
    static WindowStage shared;
    return shared;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void kestrovaBetweenFrames() {
    stage().betweenFrames(playOn);
}

__attribute__((visibility("default"))) void kestrovaStopPlaying() {
    stage().stop();
}
}
