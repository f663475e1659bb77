#include "lab/Bench.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "lab/Isolated.h"
#include "lab/autoplay/Regular.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/FrameTime.h"
#include "platform/render/Window.h"
#include "server/LocalServer.h"
#include "shell/ui/GUIManager.h"

namespace {

using Steady = std::chrono::steady_clock;
using Samples = std::vector<double>;

constexpr int windowWidth = 540;
constexpr int windowHeight = 960;
constexpr auto framePeriod = std::chrono::microseconds(1'000'000 / 60);

double millisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

double millisecondsOf(const auto& work) {
    const auto start = Steady::now();
    work();
    return millisecondsSince(start);
}

double percentile(Samples samples, size_t percent) {
    std::ranges::sort(samples);
    return samples.at(samples.size() * percent / 100);
}

std::string line(std::string_view name, double value) {
    return fmt::format("{}={:.4g}\n", name, value);
}

// A game in a window of the usual size.
struct Session {
    Session() { player.resize(windowWidth, windowHeight); }

    HeadlessGame game;
    Player player{game};
};

// `launched` is what the process spent before it could read a clock: loading its libraries.
std::string measureStart(double launchedMilliseconds) {
    const auto start = Steady::now();
    Session session;
    Window& window = session.player.window();
    auto due = Steady::now();
    session.game.aroundFrame = [&](const auto& runFrame) {
        std::this_thread::sleep_until(due);
        due = std::max(due + framePeriod, Steady::now());
        runFrame();
        window.draw();
    };
    session.game.start();
    return line("start_ms", launchedMilliseconds + millisecondsSince(start));
}

// The first items of the main board's food lines.
std::vector<int> mergeableItems() {
    std::vector<int> ids;
    for (const auto& [id, line] : DataCfg::cfbt_productLines()) {
        const cfbt_product* first = line.battleType == BattleType::battle ? DataCfg::GetProduct(id + 1) : nullptr;
        if (first && first->canIsOrderProduct()) ids.push_back(first->id);
    }
    return ids;
}

// Every tile holds an item and one pair after another is merged, with all the effects and customers of level 12.
std::string measureFrames() {
    constexpr int level = 12, rows = 9, columns = 7, merges = 80;
    Session session;
    auto& [game, player] = session;
    player.startSeasoned(level);
    const std::vector<int> items = mergeableItems();
    for (int tile = 0; tile < rows * columns; ++tile) {
        player.placeProduct(items.at(tile % items.size()) + tile % 4, tile / columns, tile % columns,
                            tile % 5 == 0 ? ProductState::Cobweb : ProductState::Open);
    }
    Window& window = player.window();
    window.draw();

    Samples own, replay, saves;
    int drawCalls = 0;
    game.aroundFrame = [&](const auto& runFrame) {
        own.push_back(millisecondsOf([&] {
            runFrame();
            window.buildDrawList();
        }));
        replay.push_back(millisecondsOf([&] {
            window.submitDrawList();
            window.finishDrawing();
        }));
        drawCalls = std::max(drawCalls, window.drawCalls());
    };
    for (int merge = 0; merge < merges; ++merge) {
        while (!GUIManager::popIsEmpty()) player.back();
        const int row = merge % rows;
        const int item = items.at(merge % items.size());
        player.placeProduct(item, row, 1);
        player.placeProduct(item, row, 5);
        player.drag(player.tile(row, 1), player.tile(row, 5));
        player.placeProduct(item + 2, row, 1);
        saves.push_back(millisecondsOf([] { GBattle::ActiveBattle()->battleDataSaveRobot()->save(); }));
    }
    const double bare = std::accumulate(replay.begin(), replay.end(), 0.0);
    return line("frame_p50_ms", percentile(own, 50)) + line("frame_p99_ms", percentile(own, 99)) +
           line("draw_calls", drawCalls) + line("frame_vs_sdl", std::accumulate(own.begin(), own.end(), bare) / bare) +
           line("board_save_ms", percentile(saves, 50));
}

// The longest frame with a pop of the entry on screen, counting whatever the entry did since the frame before. Frames
// come at 60 a second, as on a display, so that the picture threads have the time between frames that they have in
// play.
std::string measurePopOpening(const Gallery::Entry& entry) {
    if (!entry.isStarted) return "0";
    Session session;
    session.player.softwareRenderer = true;
    session.player.startSeasoned();
    Window& window = session.player.window();
    session.game.wait(1);
    window.buildDrawList();

    double longest = 0;
    const auto shown = GUIManager::popLayers();
    auto since = Steady::now();
    auto due = since;
    session.game.aroundFrame = [&](const auto& runFrame) {
        const double betweenFrames = millisecondsSince(since);
        std::this_thread::sleep_until(due);
        due = std::max(due + framePeriod, Steady::now());
        const double frame = millisecondsOf([&] {
            runFrame();
            window.buildDrawList();
        });
        const auto now = GUIManager::popLayers();
        if (!now.empty() && now != shown) longest = std::max(longest, betweenFrames + frame);
        since = Steady::now();
    };
    entry.show(session.game, session.player);
    session.game.wait(0.5);
    return fmt::to_string(longest);
}

std::string measurePops(const std::vector<std::string>& only) {
    std::vector<Gallery::Entry> entries;
    for (const Gallery::Entry& entry : Gallery::entries()) {
        const auto named = [&](const std::string& part) { return strings::contains(entry.name, part); };
        if (only.empty() || std::ranges::any_of(only, named)) entries.push_back(entry);
    }
    if (entries.empty()) return "";
    const auto answers = runIsolated(entries.size(), 1, [&](size_t i) { return measurePopOpening(entries[i]); });
    Samples times;
    std::string each;
    for (size_t i = 0; i < answers.size(); ++i) {
        times.push_back(strings::toFloat(checked::require(answers[i], "a pop's time")));
        if (!only.empty()) each += fmt::format("pop_open_ms.{}={:.2f}\n", entries[i].name, times.back());
    }
    const auto slowest = std::ranges::max_element(times);
    return each + line("pop_open_max_ms", *slowest) +
           fmt::format("pop_open_slowest={}\n", entries[slowest - times.begin()].name);
}

double residentMegabytes() {
    double size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Plays for that long, with a fresh helping of energy whenever the player would leave.
void playFor(Session& session, Regular& regular, double seconds) {
    const double end = FrameTime::now() + seconds;
    LocalVendors& vendors = session.game.vendors;
    while (FrameTime::now() < end) {
        // What the headless devices record is no part of the game. The game's own stand-ins write to files instead.
        session.game.server().traffic.forgetRequests();
        session.game.audio.sounds.clear();
        session.game.audio.voices.clear();
        for (Journal* journal : {&vendors.ads.journal, &vendors.analytics.journal, &vendors.attribution.journal,
                                 &vendors.crashReports.journal, &vendors.social.journal})
            journal->clear();
        if (regular.act()) continue;
        session.game.pause(4 * 3600);
        regular.beginVisit();
    }
    while (regular.returnToMainBoard()) continue;
}

std::string measureSimulation() {
    Session session;
    session.game.options.frameSeconds = Regular::frameSeconds;
    session.game.start();
    Regular regular(session.game, session.player, 1);
    const double took = millisecondsOf([&] { playFor(session, regular, 3600); });
    return line("sim_speed", FrameTime::now() * 1000 / took);
}

// The first hour of the game is what fills the caches, so growth is that of the second.
std::string measureMemory() {
    constexpr int framesBetweenDraws = 150;
    Session session;
    session.game.options.frameSeconds = Regular::frameSeconds;
    session.player.softwareRenderer = true;
    Window& window = session.player.window();
    session.game.aroundFrame = [&](const auto& runFrame) {
        runFrame();
        if (FrameTime::frame() % framesBetweenDraws == 0) window.draw();
    };
    session.game.start();
    Regular regular(session.game, session.player, 1);
    const auto afterAnHour = [&] {
        playFor(session, regular, 3600);
        session.game.wait(5);
        window.draw();
        return residentMegabytes();
    };
    window.draw();
    const double atStart = residentMegabytes();
    const double warm = afterAnHour();
    return line("rss_start_mb", atStart) + line("rss_mb", warm) + line("rss_growth_mb", afterAnHour() - warm);
}

}  // namespace

int bench(const std::string& only, const std::vector<std::string>& pops) {
    const double launched = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    const std::pair<const char*, std::function<std::string()>> measurements[] = {
        {"start", [launched] { return measureStart(launched); }},
        {"frame", measureFrames},
        {"pops", [&pops] { return measurePops(pops); }},
        {"simulation", measureSimulation},
        {"memory", measureMemory}};

    for (const auto& [name, measure] : measurements) {
        if (!only.empty() && only != name) continue;
        const auto lines = runIsolated(1, 1, [&](size_t) { return measure(); }).front();
        if (!lines) return 1;
        fmt::print("{}", *lines);
    }
    return 0;
}
