#include "lab/Bench.h"

#include <signal.h>
#include <sys/wait.h>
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
// The game at rest is measured in a window of a phone's size.
constexpr int idleWidth = 720;
constexpr int idleHeight = 1280;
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

// A program of its own, started afresh; it is stopped when this goes.
class Child {
public:
    explicit Child(std::vector<std::string> command, const std::string& display = "") {
        id = fork();
        if (id != 0) return;
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> arguments;
        for (std::string& part : command) arguments.push_back(part.data());
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    ~Child() {
        if (id <= 0) return;
        kill(id, SIGTERM);
        waitpid(id, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool isRunning() const { return id > 0 && waitpid(id, nullptr, WNOHANG) == 0; }
    // The processor time it has used, in seconds, as the system counts it.
    double processorSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", id));
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The name in brackets may hold spaces; the fields after it are counted from its end.
        const auto fields = strings::split(text.substr(text.rfind(')') + 2), ' ');
        if (fields.size() < 13) return 0;
        constexpr size_t user = 11, system = 12;
        return (std::stod(fields[user]) + std::stod(fields[system])) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t id = -1;
};

std::filesystem::path besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// The real game in a real window, left alone on its board: the processor it uses and the frames it shows, as the
// system sees them. Without a display one of its own is started, when the machine has one to start.
std::string measureIdle(double settleSeconds, double seconds) {
    std::optional<Child> display;
    std::string displayName;
    if (const char* given = std::getenv("DISPLAY"); !given || !*given) {
        displayName = fmt::format(":{}", 200 + getpid() % 500);
        display.emplace(
            std::vector<std::string>{"Xvfb", displayName, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!display->isRunning()) throw std::runtime_error("No display, and Xvfb cannot be started");
    }
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("kestrova-idle-{}", getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto framesFile = folder / "frames";
    const auto framesShown = [&] {
        int64_t frames = 0;
        std::ifstream(framesFile) >> frames;
        return frames;
    };
    double used = 0;
    int64_t frames = 0;
    double took = 0;
    {
        Child game({besideThisProgram("kestrova").string(), "--profile", (folder / "profile").string(), "--size",
                    fmt::format("{}x{}", idleWidth, idleHeight), "--count-frames", framesFile.string()},
                   displayName);
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        if (!game.isRunning()) throw std::runtime_error("The game stopped before it came to rest");
        // The frames file is rewritten once a second: the count is taken as it changes.
        const auto nextCount = [&] {
            const int64_t before = framesShown();
            const auto giveUp = Steady::now() + std::chrono::seconds(3);
            while (framesShown() == before && Steady::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        nextCount();
        const auto start = Steady::now();
        const double startUsed = game.processorSeconds();
        const int64_t startFrames = framesShown();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        nextCount();
        took = millisecondsSince(start) / 1000;
        used = game.processorSeconds() - startUsed;
        frames = framesShown() - startFrames;
        if (!game.isRunning()) throw std::runtime_error("The game stopped while it was measured");
    }
    std::filesystem::remove_all(folder);
    return line("idle_cpu_pct", 100 * used / took) + line("idle_fps", static_cast<double>(frames) / took);
}

}  // namespace

int bench(const std::string& only, const std::vector<std::string>& pops) {
    const double launched = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    const std::pair<const char*, std::function<std::string()>> measurements[] = {
        {"start", [launched] { return measureStart(launched); }},
        {"frame", measureFrames},
        {"pops", [&pops] { return measurePops(pops); }},
        {"simulation", measureSimulation},
        {"memory", measureMemory},
        {"idle", [] { return measureIdle(12, 60); }}};

    for (const auto& [name, measure] : measurements) {
        if (!only.empty() && only != name) continue;
        const auto lines = runIsolated(1, 1, [&](size_t) { return measure(); }).front();
        if (!lines) return 1;
        fmt::print("{}", *lines);
    }
    return 0;
}
