#include "lab/Bench.h"

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <thread>

#include "activities/tasks/TaskEventManager.h"
#include "app/FramePacer.h"
#include "board/bag/MyItemManager.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductMergeManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/modules/activities/CreatorGet.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/modules/board/Battle.h"
#include "data/player/User.h"
#include "enums/OrderType.h"
#include "enums/TaskEventType.h"
#include "lab/FakeInput.h"
#include "lab/Isolated.h"
#include "lab/OpponentsBench.h"
#include "lab/autoplay/Regular.h"
#include "lab/gallery/Gallery.h"
#include "platform/Host.h"
#include "platform/core/FrameTime.h"
#include "platform/render/Window.h"
#include "platform/scene/Input.h"
#include "platform/scene/Node.h"
#include "platform/scene/Viewport.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "server/LocalServer.h"
#include "shell/ui/BasePop.h"
#include "shell/ui/GUIManager.h"

namespace {

using Steady = std::chrono::steady_clock;
using Samples = std::vector<double>;

constexpr int windowWidth = 540;
constexpr int windowHeight = 960;
// Dialogs open in a window of a phone's size, as the real game's does unless another size is asked for.
constexpr int phoneWidth = 720;
constexpr int phoneHeight = 1280;
constexpr auto framePeriod = std::chrono::microseconds(1'000'000 / 60);

double millisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

double millisecondsOf(const auto& work) {
    const auto start = Steady::now();
    work();
    return millisecondsSince(start);
}

double cpuMicroseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// The processor time of this thread, in microseconds: a busy machine does not add to it.
double threadMicroseconds() {
    return cpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
}

// The same of all the program's threads.
double processMicroseconds() {
    return cpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// The processor time that this program's other threads have used, in milliseconds, summed by their names with the
// numbers left out, such as the rasteriser's four as one; and, as "waited", how long all of them, this one too, have
// waited to run while ready, which a busy machine adds to a frame and the game does not. The system brings a running
// thread's count up to date only now and then, so this thread's own comes from its clock.
std::map<std::string, double> threadMilliseconds() {
    std::map<std::string, double> used;
    std::error_code failed;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
        std::ifstream named(task.path() / "comm");
        std::string name;
        std::getline(named, name);
        std::erase_if(name, [](char letter) { return (letter >= '0' && letter <= '9') || letter == ' '; });
        while (!name.empty() && (name.back() == '-' || name.back() == '_')) name.pop_back();
        const bool isThis = task.path().filename() == std::to_string(gettid());
        // Nanoseconds run, and waited to run.
        std::ifstream scheduled(task.path() / "schedstat");
        double ran = 0, waited = 0;
        if (!(scheduled >> ran >> waited)) continue;
        const std::string kind(strings::trim(name));
        if (!isThis) used[kind.empty() ? "unnamed" : kind] += ran / 1e6;
        used["waited"] += waited / 1e6;
    }
    return used;
}

double percentile(Samples samples, size_t percent) {
    std::ranges::sort(samples);
    return samples.at(samples.size() * percent / 100);
}

std::string line(std::string_view name, double value) {
    return fmt::format("{}={:.4g}\n", name, value);
}

// A game in a window of the usual size, or of another.
struct Session {
    explicit Session(int width = windowWidth, int height = windowHeight) { player.resize(width, height); }

    HeadlessGame game;
    Player player{game};
};

// Keeps the frames at the game's own pace, with the game's own pacer: 60 a second, each in its slot, as on a display;
// a late frame is not made up for. With `answersInput`, the frame that answers a tap begins at once, as a press or a
// release wakes the game's loop: input that the player gave here, which reaches the game past the window (the window
// is told of it, so that the frames after it are not at rest), or a screen that the entry's steps opened since the
// frame before, which stands for one that a tap opens as it is let go. Unlike the game's, the frames at rest still
// come in every slot, so that the game's clock, which moves by a frame's time each frame, keeps up with the wall clock.
class Pacer {
public:
    explicit Pacer(Window& window, bool answersInput = false)
        : window(window), answersInput(answersInput), pacer([this](float seconds, bool) {
              if (tapped) return true;
              std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
              return false;
          }) {}
    Pacer(const Pacer&) = delete;
    Pacer& operator=(const Pacer&) = delete;

    // Whether the frame answers a tap, and begins at once.
    bool awaitFrame(bool opened = false) {
        const bool given = answersInput && Input::hasWaiting();
        if (given) window.noteInput();
        tapped = given || (answersInput && opened);
        pacer.awaitFrame(Pace::Full, window);
        return tapped;
    }

private:
    Window& window;
    bool answersInput;
    bool tapped = false;
    FramePacer pacer;
};

// The first items of the main board's food lines.
std::vector<int> mergeableItems() {
    std::vector<int> ids;
    for (const auto& [id, line] : DataCfg::cfbt_productLines()) {
        const cfbt_product* first = line.battleType == BattleType::battle ? DataCfg::GetProduct(id + 1) : nullptr;
        if (first && first->canIsOrderProduct()) ids.push_back(first->id);
    }
    return ids;
}

// A program of its own, started afresh; it is stopped when this goes.
class Child {
public:
    explicit Child(std::vector<std::string> command, const std::vector<std::pair<std::string, std::string>>& env = {},
                   const std::filesystem::path& output = "/dev/null") {
        id = fork();
        if (id != 0) return;
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        if (FILE* out = std::fopen(output.c_str(), "w")) {
            dup2(fileno(out), STDOUT_FILENO);
            dup2(fileno(out), STDERR_FILENO);
        }
        std::vector<char*> arguments;
        for (std::string& part : command) arguments.push_back(part.data());
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    ~Child() {
        if (id <= 0) return;
        if (!hasEnded) kill(id, SIGTERM);
        waitpid(id, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool isRunning() {
        hasEnded = hasEnded || id <= 0 || waitpid(id, nullptr, WNOHANG) != 0;
        return !hasEnded;
    }
    pid_t processId() const { return id; }
    // Waits for the end; false if it failed.
    bool succeeded() {
        int status = 0;
        hasEnded = true;
        return id > 0 && waitpid(id, &status, 0) == id && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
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
    // A line of /proc/PID/status that counts kilobytes, such as "VmRSS", in megabytes.
    double statusMegabytes(std::string_view name) const {
        std::ifstream status(fmt::format("/proc/{}/status", id));
        for (std::string line; std::getline(status, line);) {
            if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') continue;
            return strings::toFloat(strings::trim(strings::split(line.substr(name.size() + 1), 'k').front())) / 1024;
        }
        return 0;
    }

private:
    pid_t id = -1;
    bool hasEnded = false;
};

std::filesystem::path besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// The size of the real game's window, in pixels.
struct RealSize {
    int width = 0, height = 0;
};
RealSize realSize;
// A save to begin the played measurements on, copied, in place of one that autoplay's player plays first.
std::optional<std::filesystem::path> givenSave;

// The display that the real game opens its window on: this one's, or one of its own when there is none and the
// machine can start one, large enough for the window.
class Display {
public:
    Display() {
        if (const char* given = std::getenv("DISPLAY"); given && *given) {
            name = given;
            return;
        }
        name = fmt::format(":{}", 200 + getpid() % 500);
        constexpr int room = 120;
        const std::string screen =
            fmt::format("{}x{}x24", std::max(1920, realSize.width + room), std::max(1080, realSize.height + room));
        server.emplace(std::vector<std::string>{"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"});
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!server->isRunning()) throw std::runtime_error("No display, and Xvfb cannot be started");
    }

    std::string name;

private:
    std::optional<Child> server;
};

// The real game, started afresh with a new profile in a window of a phone's size unless another is asked for, telling
// the frames it shows.
class RealGame {
public:
    // With `played`, on a save that autoplay's player has played for a while, past every guide. With `playing`, that
    // player goes on playing it in the window, from the program's own loop, and tells what it has done.
    enum class Save { Fresh, Played, Playing };
    // With `timesFrames`, the game writes a line for each frame it shows, when it began it and showed it. A save is
    // given to `carryOn` before the game starts on it, to go on with it.
    explicit RealGame(const Display& display, Save save = Save::Fresh, bool timesFrames = false,
                      const std::function<void(const std::filesystem::path& profile)>& carryOn = {})
        : folder(std::filesystem::temp_directory_path() / fmt::format("kestrova-bench-{}", getpid())) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (save != Save::Fresh) playSave();
        if (carryOn) carryOn(folder / "profile");
        std::vector<std::string> command{besideThisProgram("kestrova").string(),
                                         "--profile",
                                         (folder / "profile").string(),
                                         "--size",
                                         fmt::format("{}x{}", realSize.width, realSize.height),
                                         "--count-frames",
                                         (folder / "frames").string()};
        if (timesFrames) {
            command.push_back("--frame-times");
            command.push_back((folder / "times").string());
        }
        if (save == Save::Playing) {
            command.push_back("--player");
            command.push_back(besideThisProgram("libkestrova-player.so").string());
        }
        started = Steady::now();
        game.emplace(command, std::vector<std::pair<std::string, std::string>>{{"DISPLAY", display.name}},
                     save == Save::Playing ? folder / "player.txt" : "/dev/null");
    }
    ~RealGame() {
        game.reset();
        std::filesystem::remove_all(folder);
    }

    void playSave() const {
        if (givenSave) {
            std::filesystem::copy(*givenSave, folder / "profile", std::filesystem::copy_options::recursive);
            return;
        }
        constexpr int deeds = 150;
        Child player({besideThisProgram("kestrova-lab").string(), "autoplay", "--days", "1", "--deeds",
                      std::to_string(deeds), "--profile", (folder / "profile").string()});
        if (!player.succeeded()) throw std::runtime_error("Autoplay's player could not play a save");
    }

    // The file's first line is the count of frames; a second says that the board has been shown. The game replaces
    // it whole, so it is never read half written.
    // What the game told last: the frames shown, whether the board has been, and the pixels the frames filled and
    // showed.
    struct Told {
        int64_t frames = 0;
        bool board = false;
        int64_t filled = 0;
        int64_t shown = 0;
    };
    Told told() const {
        std::ifstream file(folder / "frames");
        Told read;
        std::string board;
        file >> read.frames >> board >> read.filled >> read.shown;
        read.board = board == "board";
        return read;
    }
    // The player's last report: "deeds=N merges=N ...", or "" before its first.
    std::map<std::string, double> playerReport() const {
        std::string last;
        for (const auto& text : strings::split(Files::read(folder / "player.txt").value_or(""), '\n')) {
            if (text.starts_with("player stopped")) throw std::runtime_error("The " + text);
            if (text.starts_with("played ")) last = text;
        }
        std::map<std::string, double> figures;
        for (const auto& part : strings::split(last, ' ')) {
            const size_t equals = part.find('=');
            if (equals != std::string::npos)
                figures[part.substr(0, equals)] = strings::toFloat(part.substr(equals + 1));
        }
        return figures;
    }
    // Waits until the board has been shown, and gives the time since the start in milliseconds.
    double awaitBoard() {
        constexpr auto longest = std::chrono::seconds(60);
        while (!told().board) {
            if (!game->isRunning()) throw std::runtime_error("The game stopped before it showed the board");
            if (Steady::now() - started > longest) throw std::runtime_error("The game never showed the board");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return millisecondsSince(started);
    }

    std::filesystem::path folder;
    Steady::time_point started;
    std::optional<Child> game;
};

// From the start of a fresh process, its libraries and its local server included, to the first frame of the board in
// a real window.
std::string measureStart() {
    const Display display;
    RealGame game(display);
    return line("start_ms", game.awaitBoard());
}

// The frames that the real game wrote it had shown, read as they come.
class ShownFrames {
public:
    struct Shown {
        // In microseconds of the steady clock.
        int64_t begun = 0, shown = 0;
        bool whole = false;
        int pops = 0;
        std::string top;
        // The pixels given to the rasteriser, the bytes of pictures sent to the card since the frame before, and the
        // processor time that the loop's thread and the whole program used over the frame, in microseconds.
        int64_t filled = 0, sent = 0, own = 0, used = 0;
        // The atlas's pages on the card.
        int pages = 0;
        // What each kind of the other threads ran since the frame before, and all of them waited to run, as
        // "name:milliseconds" joined by semicolons; empty where none ran for a tenth of a millisecond.
        std::string threads;

        double milliseconds() const { return static_cast<double>(shown - begun) / 1000; }
        // As the dialogs' openings tell each frame: whole/own/processor milliseconds, the millions of pixels filled
        // and the megabytes sent, what each kind of thread ran in brackets, marked where it left pictures or glyphs
        // for later; and after a hash, the atlas's pages where their count changed.
        std::string told(int pagesBefore) const {
            return fmt::format("{:.1f}/{:.1f}/{:.1f}/{:.1f}/{:.2f}{}{}{}", milliseconds(),
                               static_cast<double>(own) / 1000, static_cast<double>(used) / 1000,
                               static_cast<double>(filled) / 1e6, static_cast<double>(sent) / 1e6,
                               threads.empty() ? "" : "[" + threads + "]", whole ? "" : "-",
                               pages != pagesBefore ? fmt::format("#{}", pages) : "");
        }
    };

    explicit ShownFrames(std::filesystem::path file) : file(std::move(file)) {}

    // Those written since the last call, and every one before them.
    const std::vector<Shown>& read() {
        std::ifstream in(file);
        in.seekg(readTo);
        std::string text;
        while (std::getline(in, text)) {
            // A line not yet written to its end is read again next time.
            if (in.eof()) break;
            readTo += static_cast<std::streamoff>(text.size() + 1);
            std::istringstream parts(text);
            Shown frame;
            int whole = 0;
            parts >> frame.begun >> frame.shown >> whole >> frame.pops >> frame.top;
            frame.whole = whole == 1;
            if (!parts) continue;
            std::string threads;
            parts >> frame.filled >> frame.sent >> frame.own >> frame.used >> frame.pages >> threads;
            for (const auto& thread : strings::split(threads, ';')) {
                // The last colon: a thread may name itself with one.
                const size_t colon = thread.rfind(':');
                if (colon == std::string::npos) continue;
                frame.threads += fmt::format("{}{}:{:.1f}", frame.threads.empty() ? "" : ";", thread.substr(0, colon),
                                             strings::toFloat(thread.substr(colon + 1)) / 1000);
            }
            frames.push_back(frame);
        }
        return frames;
    }
    const Shown& last() {
        read();
        if (frames.empty()) throw std::runtime_error("The game has told no frame shown");
        return frames.back();
    }

private:
    std::filesystem::path file;
    std::streamoff readTo = 0;
    std::vector<Shown> frames;
};

int64_t microsecondsOf(Steady::time_point at) {
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

// How a control is tapped. A click presses and lets go at once, as a test tool does, so that the game meets both in
// one frame; a player's tap holds it for a moment, and the dialog opens as it is let go, the press having woken the
// game already; while the pointer moves, the game runs at its full pace when the click comes.
enum class TapKind { Click, Tap, Moving };

// How a tap was answered, each in milliseconds from the tap as the game told the moments of its frames: until the
// frame that answered it began, until the first frame that showed the dialog was shown, and until the first frame
// from then on that drew every picture and glyph was; and the longest frame, from its beginning to its showing, while
// the dialog opened: from the answering frame until it was whole and had risen.
struct TapAnswer {
    double begun = 0, first = 0, ready = 0, worstFrame = 0;
    // The newest dialog's name in its first frame.
    std::string dialog;
    // Each of those frames as the game told it, a bar before the first that showed the dialog.
    std::string frames;
    // The longest of them as the game told it, after where it stands: "tap" for the frame that answered the tap,
    // "board+N" for one under the dialog before it showed, "first+N" for the first that showed it or one after.
    std::string worst;
};

// The controls that a tap reaches, as the real game told them when it last came to rest, each with the middle where a
// tap reaches it, in the window's pixels.
class ToldControls {
public:
    explicit ToldControls(std::filesystem::path file) : file(std::move(file)) {}

    // Reads them again; false unless the game told them after that moment, in microseconds of the steady clock.
    bool readSince(int64_t moment) {
        std::istringstream in(Files::read(file).value_or(""));
        int64_t written = 0;
        if (!(in >> written) || written <= moment) return false;
        controls.clear();
        for (Control control; in >> control.x >> control.y >> control.path;) controls.push_back(control);
        return true;
    }
    // Where the index-th control stands of those with a node named `name` on their path, below one named `under`
    // (anywhere if empty).
    std::optional<std::pair<int, int>> find(std::string_view under, std::string_view name, size_t index = 0) const {
        for (const Control& control : controls) {
            if (isOn(control, under, name) && index-- == 0) return std::pair{control.x, control.y};
        }
        return std::nullopt;
    }
    size_t count(std::string_view under, std::string_view name) const {
        return static_cast<size_t>(
            std::ranges::count_if(controls, [&](const Control& control) { return isOn(control, under, name); }));
    }

private:
    struct Control {
        int x = 0, y = 0;
        std::string path;
    };
    static bool isOn(const Control& control, std::string_view under, std::string_view name) {
        const auto steps = strings::split(control.path, '/');
        const auto below = under.empty() ? steps.begin() : std::ranges::find(steps, under);
        return below != steps.end() && std::find(below, steps.end(), name) != steps.end();
    }

    std::filesystem::path file;
    std::vector<Control> controls;
};

// The real game's window, tapped from outside through the display's server as a pointer would, and the frames that
// the game tells it showed.
class TappedGame {
public:
    using Shows = std::function<bool(const ShownFrames::Shown& frame, int popsBefore)>;

    TappedGame(const Display& display, RealGame& real)
        : real(real), input(display.name), frames(real.folder / "times"), told(real.folder / "times.controls") {
        constexpr auto longest = std::chrono::seconds(5);
        real.awaitBoard();
        for (const auto giveUp = Steady::now() + longest; !input.findWindowOf(real.game->processId(), left, top);) {
            if (Steady::now() > giveUp) throw std::runtime_error("The game's window cannot be found on the display");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        closeDialogs();
    }

    // The dialogs that a save opens as it starts, and any that comes after them, are closed, until none has shown for
    // a while.
    void closeDialogs() {
        constexpr auto quiet = std::chrono::milliseconds(2500);
        const auto giveUp = Steady::now() + std::chrono::seconds(40);
        auto lastOpen = Steady::now();
        while (Steady::now() - lastOpen < quiet) {
            if (Steady::now() > giveUp) throw std::runtime_error("The game's dialogs would not close");
            if (!real.game->isRunning()) throw std::runtime_error("The game stopped");
            if (frames.last().pops > 0) {
                lastInput = microsecondsOf(input.escape());
                lastOpen = Steady::now();
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }

    // Taps that pixel of the window after three seconds without input, unless the pointer is moving, and times the
    // frames until one that `shows` the dialog has been shown whole, and the dialog has risen.
    TapAnswer tap(int x, int y, TapKind kind, const Shows& shows, std::string_view what) {
        constexpr auto restAfterInput = std::chrono::milliseconds(3000);
        constexpr auto held = std::chrono::milliseconds(80);
        constexpr auto longest = std::chrono::seconds(5);
        // A dialog rises for this long once it shows; its frames meanwhile are part of its opening.
        constexpr int64_t risingMicroseconds = 500'000;
        const auto sleep = [](auto duration) { std::this_thread::sleep_for(duration); };
        x += left;
        y += top;
        input.move(x, y);
        sleep(restAfterInput);
        if (kind == TapKind::Moving) {
            // A little way off and back, as a pointer on its way there.
            for (int step = 0; step < 30; ++step) {
                input.move(x + (step % 10) - 5, y);
                sleep(std::chrono::milliseconds(10));
            }
            input.move(x, y);
        }
        const size_t before = frames.read().size();
        const int popsBefore = frames.last().pops;
        Steady::time_point tapped = input.press();
        // Held for longer or shorter, so that letting go meets the frames at different moments.
        if (kind == TapKind::Tap) sleep(held + std::chrono::milliseconds(tapsMade++ * 7 % 17));
        const auto letGo = input.release();
        lastInput = microsecondsOf(letGo);
        if (kind == TapKind::Tap) tapped = letGo;
        const int64_t at = microsecondsOf(tapped);
        // The first frame begun after the tap, the first that shows the dialog, and the first whole from then.
        std::optional<size_t> answering, shown, whole;
        size_t next = before;
        for (const auto giveUp = Steady::now() + longest; !whole;) {
            if (Steady::now() > giveUp)
                throw std::runtime_error(fmt::format("Tapping the {} opened no dialog that came whole: {} is on top",
                                                     what, frames.last().top));
            sleep(std::chrono::milliseconds(2));
            const auto& told = frames.read();
            for (; next < told.size() && !whole; ++next) {
                if (told[next].begun < at) continue;
                if (!answering) answering = next;
                if (!shown && shows(told[next], popsBefore)) shown = next;
                if (shown && told[next].whole) whole = next;
            }
        }
        // The frames while it rises are told once they have been shown.
        const int64_t opened = std::max(frames.read()[*whole].shown, frames.read()[*shown].shown + risingMicroseconds);
        while (microsecondsOf(Steady::now()) < opened + 50'000) sleep(std::chrono::milliseconds(10));
        const auto& told = frames.read();
        const auto since = [&](int64_t moment) { return static_cast<double>(moment - at) / 1000; };
        TapAnswer answer{.begun = since(told[*answering].begun),
                         .first = since(told[*shown].shown),
                         .ready = since(told[*whole].shown),
                         .dialog = told[*shown].top};
        for (size_t i = *answering; i < told.size() && told[i].begun <= opened; ++i) {
            const std::string frame = told[i].told(told[i - 1].pages);
            if (told[i].milliseconds() > answer.worstFrame) {
                answer.worstFrame = told[i].milliseconds();
                answer.worst = fmt::format("{}:{}",
                                           i >= *shown       ? fmt::format("first+{}", i - *shown)
                                           : i == *answering ? std::string("tap")
                                                             : fmt::format("board+{}", i - *answering),
                                           frame);
            }
            answer.frames += (i == *answering ? "" : i == *shown ? "|" : ",") + frame;
        }
        return answer;
    }

    // Drags a list in the middle of the window up by more than it holds, so that it ends at its last row, holding still
    // before letting go, so that it does not fling.
    void scrollToTheEnd() {
        const int x = left + realSize.width / 2;
        const int from = top + realSize.height * 3 / 4, to = top + realSize.height / 5;
        constexpr int steps = 20;
        input.move(x, from);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        input.press();
        for (int step = 1; step <= steps; ++step) {
            input.move(x, from + (to - from) * step / steps);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        lastInput = microsecondsOf(input.release());
    }

    // The controls as the game told them once it had come to rest after the last input.
    const ToldControls& controls() {
        constexpr auto longest = std::chrono::seconds(10);
        for (const auto giveUp = Steady::now() + longest; !told.readSince(lastInput);) {
            if (Steady::now() > giveUp) throw std::runtime_error("The game did not come to rest to tell its controls");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return told;
    }

    int tapsMade = 0;

private:
    RealGame& real;
    FakeInput input;
    ShownFrames frames;
    ToldControls told;
    int64_t lastInput = 0;
    int left = 0, top = 0;
};

// A dialog more than were open before.
bool opensADialog(const ShownFrames::Shown& frame, int popsBefore) {
    return frame.pops > popsBefore;
}

// The real game in a real window, on a played save, tapped from outside on a few of the board's controls that open a
// dialog: the times from the tap until the loop began the frame that answered it, until the first frame that showed
// the dialog was on the screen, and until the first frame from then on that drew every picture and glyph was, each
// as the game told the moment at which it had shown the frame, on the steady clock that it shares with this program.
// Before each tap the game is left alone long enough to come to rest, unless the pointer is moving. Each dialog is
// first opened by a player's tap, timed apart as its opening anew (`tap_anew_`): the dialogs of the gallery are timed
// so, each in a fresh game. The openings after it find what it brought.
std::string measureBoardTaps(int rounds) {
    struct Control {
        const char* name;
        // Where it stands in a window of a phone's size, in pixels.
        int x, y;
    };
    constexpr std::array controls{Control{"store", 668, 50}, Control{"bag", 64, 1212}, Control{"tasks", 324, 300},
                                  Control{"quest", 432, 300}};
    const Display display;
    RealGame real(display, RealGame::Save::Played, true);
    TappedGame tapped(display, real);

    std::map<TapKind, Samples> begun, first, ready, worst;
    std::map<std::string, Samples> readyOf;
    // Each control's longest opening and worst frame by each kind of tap, and its slowest frame of all with the
    // frames of that opening.
    struct OfControl {
        std::map<TapKind, double> readyMax, worstMax;
        double slowest = 0;
        std::string slowestFrame, slowestFrames;
    };
    std::map<std::string, OfControl> ofControl;
    constexpr std::pair<TapKind, std::string_view> kindNames[] = {
        {TapKind::Tap, "tap"}, {TapKind::Click, "tap_click"}, {TapKind::Moving, "tap_moving"}};
    const auto nameOf = [&](TapKind kind) {
        for (const auto& [each, name] : kindNames) {
            if (each == kind) return name;
        }
        return std::string_view();
    };
    Samples firstAnew, readyAnew;
    std::string anewOf;
    std::string names;
    for (int round = 0; round < rounds; ++round) {
        for (const Control& control : controls) {
            for (const TapKind kind : {TapKind::Tap, TapKind::Click, TapKind::Moving}) {
                const bool anew = round == 0 && kind == TapKind::Tap;
                const TapAnswer answer =
                    tapped.tap(control.x * realSize.width / phoneWidth, control.y * realSize.height / phoneHeight, kind,
                               opensADialog, control.name);
                if (anew) {
                    firstAnew.push_back(answer.first);
                    readyAnew.push_back(answer.ready);
                    names += fmt::format("{}{}:{}", names.empty() ? "" : ",", control.name, answer.dialog);
                    anewOf += line(fmt::format("tap_anew_ready_ms.{}", control.name), readyAnew.back()) +
                              line(fmt::format("tap_anew_frame_ms.{}", control.name), answer.worstFrame) +
                              fmt::format("tap_anew_frames.{}={}\n", control.name, answer.frames);
                } else {
                    OfControl& of = ofControl[control.name];
                    of.readyMax[kind] = std::max(of.readyMax[kind], answer.ready);
                    of.worstMax[kind] = std::max(of.worstMax[kind], answer.worstFrame);
                    if (answer.worstFrame > of.slowest) {
                        of.slowest = answer.worstFrame;
                        of.slowestFrame = fmt::format("{}:{}", nameOf(kind), answer.worst);
                        of.slowestFrames = answer.frames;
                    }
                    begun[kind].push_back(answer.begun);
                    first[kind].push_back(answer.first);
                    ready[kind].push_back(answer.ready);
                    worst[kind].push_back(answer.worstFrame);
                    if (kind == TapKind::Tap) readyOf[control.name].push_back(answer.ready);
                }
                tapped.closeDialogs();
            }
        }
    }
    const auto figures = [&](std::string_view name, TapKind kind) {
        return line(fmt::format("{}_begun_ms", name), percentile(begun[kind], 50)) +
               line(fmt::format("{}_first_ms", name), percentile(first[kind], 50)) +
               line(fmt::format("{}_ready_ms", name), percentile(ready[kind], 50)) +
               line(fmt::format("{}_ready_max_ms", name), std::ranges::max(ready[kind])) +
               line(fmt::format("{}_frame_max_ms", name), std::ranges::max(worst[kind]));
    };
    std::string lines = "tap_dialogs=" + names + "\n" + line("tap_anew_first_ms", percentile(firstAnew, 50)) +
                        line("tap_anew_ready_ms", percentile(readyAnew, 50)) +
                        line("tap_anew_ready_max_ms", std::ranges::max(readyAnew)) + anewOf +
                        figures("tap", TapKind::Tap) + figures("tap_click", TapKind::Click) +
                        figures("tap_moving", TapKind::Moving);
    for (const auto& [name, times] : readyOf)
        lines += line(fmt::format("tap_ready_ms.{}", name), percentile(times, 50));
    for (const auto& [name, of] : ofControl) {
        for (const auto& [kind, kindName] : kindNames) {
            lines += line(fmt::format("{}_ready_max_ms.{}", kindName, name), of.readyMax.at(kind)) +
                     line(fmt::format("{}_frame_max_ms.{}", kindName, name), of.worstMax.at(kind));
        }
        lines +=
            fmt::format("tap_slow_frame.{}={}\ntap_slow_frames.{}={}\n", name, of.slowestFrame, name, of.slowestFrames);
    }
    return lines;
}

// The home screen's entrances to the live features: the passes, the wishing pool, the tower, the gold-black
// treasures and their ranking, and the list of events, whose own entrances lead to the card games and the rankings.
constexpr std::array liveEntrances{"ActivityEntrance",
                                   "TimePass",
                                   "GoldPass",
                                   "WishingEntranceButton",
                                   "TowerStartButton",
                                   "RankGoldBlackScoreButton",
                                   "GoldBlackCollectEntranceButton"};
constexpr std::string_view eventsList = "ActivityEntrancePop";
constexpr std::string_view eventEntrance = "_activityEnterButton";
// The level at which every live feature is open, the tower last.
constexpr int liveLevel = 30;
// A gold-black treasure of the first side board that holds them.
constexpr int goldBlackTreasure = 6001;

// The played save carried on to today, as the server tells the time, with the developer's tools: raised to the level
// that opens every live feature, ten levels at a time as the developer's panel raises them, past every guide and
// introduction, and with a few gold-black treasures collected, which enter the player in the week's ranking of them.
// Which features run is the calendar's: the bench measures those of the day it runs on.
void carryOnToTheLiveFeatures(const std::filesystem::path& profile) {
    constexpr double settleSeconds = 1.5;
    constexpr int treasures = 60;
    Session session;
    auto& [game, player] = session;
    game.options.profile = profile;
    game.clock.setUtcSeconds(std::time(nullptr));
    game.start();
    game.wait(settleSeconds);
    player.closePops();
    for (const cf_teacher& guide : DataCfg::cf_teachers()) DB::User().FinishTeacherIds.AddOnce(guide.id);
    for (const cf_teacherBig& introduction : DataCfg::cf_teacherBigs())
        DB::User().FinishTeacherBig.AddOnce(introduction.group);
    while (DB::User().Level < liveLevel) {
        player.setLevel(std::min(DB::User().Level + 10, liveLevel));
        game.wait(settleSeconds);
        player.closePops();
    }
    DB::Battle().addGoldBlackScore(BattleType::battleCopy21, goldBlackTreasure, treasures);
    RankGoldBlackScoreMgr::ins().refresh();
    game.wait(settleSeconds);
    player.closePops();
}

// A screen of the live features as a player opens it from the home screen with nothing over it: the controls tapped
// on the way, in turn, the last of them timed, and the dialog that each brings to the top.
struct LiveScreen {
    struct Step {
        std::string_view under, control;
        size_t index = 0;
        std::string dialog;
        // Whether the list is scrolled to its end first, and the control counted among those then in view.
        bool atTheEnd = false;
    };
    std::vector<Step> way;
};

// The live features' screens, each opened as a player opens them in the real game, on a played save carried on to
// today with every feature of the day running: from the home screen, by its entrances and by the list of events, those
// further down it once it is dragged to its end, each control tapped where the game told it stands. The first round
// finds the screens, and is timed apart as each one's opening anew (`tap_live_anew_ready_ms.NAME`,
// `tap_live_anew_frame_ms.NAME`); the rounds after it tell each screen's medians from a player's tap
// (`tap_live_begun_ms.NAME`, `_first_`, `_ready_`) and its worst frame while it opens (`tap_live_frame_max_ms.NAME`);
// then the slowest three by each.
std::string measureLiveTaps(int rounds) {
    const Display display;
    RealGame real(display, RealGame::Save::Played, true, carryOnToTheLiveFeatures);
    TappedGame tapped(display, real);
    const auto anyFrame = [](const ShownFrames::Shown&, int) { return true; };
    const auto home = tapped.controls().find("", "backBtn");
    if (!home) throw std::runtime_error("The board shows no way home");
    tapped.tap(home->first, home->second, TapKind::Tap, anyFrame, "way home");
    tapped.closeDialogs();

    // Taps each step of the way where the game tells its control stands, timing the last.
    const auto follow = [&](const LiveScreen& screen) {
        TapAnswer answer;
        for (const LiveScreen::Step& step : screen.way) {
            if (step.atTheEnd) tapped.scrollToTheEnd();
            const auto control = tapped.controls().find(step.under, step.control, step.index);
            if (!control) throw std::runtime_error(fmt::format("The {} is not to be seen", step.control));
            const auto isOnTop = [&](const ShownFrames::Shown& frame, int) { return frame.top == step.dialog; };
            answer = tapped.tap(control->first, control->second, TapKind::Tap, isOnTop, step.control);
        }
        return answer;
    };
    struct Figures {
        std::string name;
        Samples begun, first, ready, worst;
        double readyAnew = 0, worstAnew = 0;
        // The frames of its first opening, and of its last.
        std::string framesAnew, framesLast;
    };
    std::vector<LiveScreen> screens;
    std::vector<Figures> figures;
    const auto found = [&](LiveScreen screen, const TapAnswer& answer) {
        screen.way.back().dialog = answer.dialog;
        screens.push_back(screen);
        figures.push_back({answer.dialog, {}, {}, {}, {}, answer.ready, answer.worstFrame, answer.frames});
        tapped.closeDialogs();
    };
    // The first round: each entrance that shows is tapped, and the dialog that it opens is its screen; in the list of
    // events, each event's entrance in turn.
    const auto opens = [](const ShownFrames::Shown& frame, int popsBefore) { return frame.pops > popsBefore; };
    const auto opensAnEvent = [](const ShownFrames::Shown& frame, int) {
        return frame.pops > 0 && frame.top != eventsList;
    };
    for (const char* entrance : liveEntrances) {
        const auto control = tapped.controls().find("LayerHome", entrance);
        if (!control) continue;
        const TapAnswer answer = tapped.tap(control->first, control->second, TapKind::Tap, opens, entrance);
        if (answer.dialog != eventsList) {
            found({{{"LayerHome", entrance, 0, ""}}}, answer);
            continue;
        }
        const size_t events = tapped.controls().count(eventsList, eventEntrance);
        found({{{"LayerHome", entrance, 0, ""}}}, answer);
        for (size_t event = 0; event < events; ++event) {
            LiveScreen screen{
                {{"LayerHome", entrance, 0, std::string(eventsList)}, {eventsList, eventEntrance, event, ""}}};
            follow({{screen.way.front()}});
            const auto go = tapped.controls().find(eventsList, eventEntrance, event);
            if (!go) throw std::runtime_error("An event's entrance is not to be seen");
            found(screen, tapped.tap(go->first, go->second, TapKind::Tap, opensAnEvent, eventEntrance));
        }
        // Those further down the list, once it is scrolled to its end, that were not in view at first.
        LiveScreen toTheEnd{{{"LayerHome", entrance, 0, std::string(eventsList)}}};
        follow(toTheEnd);
        tapped.scrollToTheEnd();
        const size_t inView = tapped.controls().count(eventsList, eventEntrance);
        tapped.closeDialogs();
        for (size_t event = 0; event < inView; ++event) {
            LiveScreen screen = toTheEnd;
            screen.way.push_back({eventsList, eventEntrance, event, "", true});
            follow(toTheEnd);
            tapped.scrollToTheEnd();
            const auto go = tapped.controls().find(eventsList, eventEntrance, event);
            if (!go) throw std::runtime_error("An event's entrance is not to be seen");
            const TapAnswer answer = tapped.tap(go->first, go->second, TapKind::Tap, opensAnEvent, eventEntrance);
            if (std::ranges::find(figures, answer.dialog, &Figures::name) == figures.end()) {
                found(screen, answer);
            } else {
                tapped.closeDialogs();
            }
        }
    }
    if (screens.empty()) throw std::runtime_error("The home screen shows no live feature");
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < screens.size(); ++i) {
            const TapAnswer answer = follow(screens[i]);
            Figures& screen = figures[i];
            screen.begun.push_back(answer.begun);
            screen.first.push_back(answer.first);
            screen.ready.push_back(answer.ready);
            screen.worst.push_back(answer.worstFrame);
            screen.framesLast = answer.frames;
            tapped.closeDialogs();
        }
    }

    std::string lines = "tap_live_screens=";
    for (const Figures& screen : figures) lines += (&screen == figures.data() ? "" : ",") + screen.name;
    lines += "\n";
    for (const Figures& screen : figures) {
        const std::string& name = screen.name;
        lines += line("tap_live_anew_ready_ms." + name, screen.readyAnew) +
                 line("tap_live_anew_frame_ms." + name, screen.worstAnew) +
                 fmt::format("tap_live_anew_frames.{}={}\n", name, screen.framesAnew);
        if (rounds == 0) continue;
        lines += fmt::format("tap_live_frames.{}={}\n", name, screen.framesLast);
        lines += line("tap_live_begun_ms." + name, percentile(screen.begun, 50)) +
                 line("tap_live_first_ms." + name, percentile(screen.first, 50)) +
                 line("tap_live_ready_ms." + name, percentile(screen.ready, 50)) +
                 line("tap_live_frame_max_ms." + name, std::ranges::max(screen.worst));
    }
    const auto slowestThree = [&](std::string_view figure, const std::function<double(const Figures&)>& of) {
        std::vector<const Figures*> order;
        for (const Figures& screen : figures) order.push_back(&screen);
        std::ranges::sort(order, std::greater<>(), [&](const Figures* screen) { return of(*screen); });
        std::string told = line(fmt::format("{}_max_ms", figure), of(*order.front()));
        for (size_t rank = 0; rank < std::min<size_t>(3, order.size()); ++rank)
            told += fmt::format("{}_slowest.{}={}:{:.2f}\n", figure, rank + 1, order[rank]->name, of(*order[rank]));
        return told;
    };
    lines += slowestThree("tap_live_anew_ready", [](const Figures& screen) { return screen.readyAnew; }) +
             slowestThree("tap_live_anew_frame", [](const Figures& screen) { return screen.worstAnew; });
    if (rounds > 0) {
        lines += slowestThree("tap_live_ready", [](const Figures& screen) { return percentile(screen.ready, 50); }) +
                 slowestThree("tap_live_frame", [](const Figures& screen) { return std::ranges::max(screen.worst); });
    }
    return lines;
}
// The board's controls, then the live features' screens, each in a game of its own.
std::string measureTaps(int rounds) {
    return measureBoardTaps(rounds) + measureLiveTaps(rounds - 1);
}

// The bare program, drawing a frame that the game dumped in the same driver and window, paced alike, in rounds between
// the game's own: the two then meet the machine as it is at the same moments, however its load comes and goes.
class BareReplay {
public:
    explicit BareReplay(const std::filesystem::path& folder) : errors(folder / "replay.txt") {
        std::array<int, 2> toReplay{}, fromReplay{};
        if (pipe(toReplay.data()) != 0 || pipe(fromReplay.data()) != 0)
            throw std::runtime_error("No pipe to kestrova-sdl-replay");
        const std::string program = besideThisProgram("kestrova-sdl-replay").string();
        id = fork();
        if (id == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            dup2(toReplay[0], STDIN_FILENO);
            dup2(fromReplay[1], STDOUT_FILENO);
            if (FILE* out = std::fopen(errors.c_str(), "w")) dup2(fileno(out), STDERR_FILENO);
            for (const int end : {toReplay[0], toReplay[1], fromReplay[0], fromReplay[1]}) close(end);
            execl(program.c_str(), program.c_str(), folder.c_str(), "-", nullptr);
            _exit(127);
        }
        close(toReplay[0]);
        close(fromReplay[1]);
        input = fdopen(toReplay[1], "w");
        output = fdopen(fromReplay[0], "r");
    }
    ~BareReplay() {
        if (input) std::fclose(input);
        if (output) std::fclose(output);
        if (id > 0) waitpid(id, nullptr, 0);
    }
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;

    // Each frame's time, in milliseconds.
    Samples draw(int frames) {
        std::fprintf(input, "%d\n", frames);
        std::fflush(input);
        std::string told;
        for (int c = 0; (c = std::fgetc(output)) != EOF && c != '\n';) told += static_cast<char>(c);
        Samples times;
        for (const auto& word : strings::words(told)) times.push_back(strings::toFloat(word));
        if (std::ssize(times) != frames)
            throw std::runtime_error("kestrova-sdl-replay failed: " + Files::read(errors).value_or(""));
        return times;
    }

private:
    std::filesystem::path errors;
    pid_t id = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
};

enum class Board { Main, Tower };

// The main board at level 12, with all its effects and customers, or a level of the tower's week, opened as its panel
// opens it. Gives the board's size.
std::pair<int, int> openBoard(Session& session, Board board) {
    constexpr int level = 12;
    session.player.startSeasoned(level);
    if (board == Board::Tower) {
        const auto& entries = Gallery::entries();
        const auto panel = std::ranges::find(entries, std::string("TowerBattlePanel"), &Gallery::Entry::name);
        if (panel == entries.end()) throw std::runtime_error("The gallery has no tower level");
        panel->show(session.game, session.player);
        session.game.wait(1);
    }
    const GBattleConfig& config = GBattle::ActiveBattle()->config();
    return {config.MapRow, config.MapCol};
}

// The board opened, with an item on every tile and cobwebs on some. Gives the board's size.
std::pair<int, int> fillBoard(Session& session, Board board) {
    const auto [rows, columns] = openBoard(session, board);
    const std::vector<int> items = mergeableItems();
    for (int tile = 0; tile < rows * columns; ++tile) {
        session.player.placeProduct(items.at(tile % items.size()) + tile % 4, tile / columns, tile % columns,
                                    tile % 5 == 0 ? ProductState::Cobweb : ProductState::Open);
    }
    session.player.window().draw();
    return {rows, columns};
}

// The busy main board's frame, drawn whole, dumped into the folder for kestrova-sdl-replay.
void dumpBusyFrame(const std::filesystem::path& folder) {
    Session session;
    fillBoard(session, Board::Main);
    Window& window = session.player.window();
    window.forgetLastPicture();
    window.buildDrawList();
    window.submitDrawList();
    window.dumpDrawList(folder);
}

// Every tile holds an item and one pair after another is merged, at 60 frames a second. The board is saved inside the
// frame after each merge, as in play. The tower's figures are named after it.
std::string measureFrames(int merges, const std::optional<std::filesystem::path>& kept, Board board = Board::Main) {
    Session session;
    auto& [game, player] = session;
    const auto [rows, columns] = fillBoard(session, board);
    const Ref<GBattle> played = GBattle::ActiveBattle();
    const std::vector<int> items = mergeableItems();
    Window& window = player.window();

    Samples own, whole, saves, filledInPlay;
    int drawCalls = 0;
    bool saveDue = false;
    // Once the timed merges are done, a few more count what each frame gives the rasteriser to fill.
    bool counting = false;
    Pacer pacer(window);
    game.aroundFrame = [&](const auto& runFrame) {
        pacer.awaitFrame();
        const auto start = Steady::now();
        runFrame();
        if (std::exchange(saveDue, false) && GBattle::ActiveBattle())
            saves.push_back(millisecondsOf([] { GBattle::ActiveBattle()->battleDataSaveRobot()->save(); }));
        window.buildDrawList();
        if (!counting) own.push_back(millisecondsSince(start));
        window.submitDrawList();
        window.finishDrawing();
        if (counting) {
            filledInPlay.push_back(static_cast<double>(window.lastFilledPixels()) / 1e6);
            return;
        }
        whole.push_back(millisecondsSince(start));
        drawCalls = std::max(drawCalls, window.drawCalls());
    };
    const int far = columns - 2;
    const auto mergeOnce = [&](int merge) {
        // The tower's level is itself a pop, which stays.
        if (board == Board::Main)
            while (!GUIManager::popIsEmpty()) player.back();
        const int row = merge % rows;
        const int item = items.at(merge % items.size());
        player.placeProduct(item, row, 1);
        player.placeProduct(item, row, far);
        player.drag(player.tile(row, 1), player.tile(row, far));
        player.placeProduct(item + 2, row, 1);
        saveDue = true;
        game.frames();
    };
    for (int merge = 0; merge < merges && GBattle::ActiveBattle() == played; ++merge) mergeOnce(merge);
    if (own.empty()) throw std::runtime_error("The board closed before anything was merged");
    counting = true;
    window.countFilledPixels(true);
    const int countedMerges = std::max(merges / 4, 2);
    for (int merge = 0; merge < countedMerges && GBattle::ActiveBattle() == played; ++merge) mergeOnce(merge);
    window.countFilledPixels(false);
    game.aroundFrame = nullptr;
    // The busy board with every tile full, drawn whole each frame by the game and by the bare program alike: the same
    // list, window, driver, pace and finish on both sides, in rounds taken in turn.
    const int rounds = merges < 20 ? 2 : 5;
    constexpr int roundFrames = 60;
    window.forgetLastPicture();
    window.buildDrawList();
    window.submitDrawList();
    const Files::TemporaryFolder dumped;
    window.dumpDrawList(dumped.path());
    if (kept) {
        std::filesystem::create_directories(*kept);
        window.dumpDrawList(*kept);
    }
    BareReplay replay(dumped.path());
    // Its first frames load its pictures and ready the driver, as the game's did long before.
    constexpr int warmingFrames = 10;
    replay.draw(warmingFrames);
    Samples drawnWhole, drawnBare;
    for (int round = 0; round < rounds; ++round) {
        Pacer wholePacer(window);
        for (int frame = 0; frame < roundFrames; ++frame) {
            wholePacer.awaitFrame();
            const auto start = Steady::now();
            window.forgetLastPicture();
            window.buildDrawList();
            window.submitDrawList();
            window.finishDrawing();
            drawnWhole.push_back(millisecondsSince(start));
        }
        for (const double took : replay.draw(roundFrames)) drawnBare.push_back(took);
    }
    // What a frame drawn whole gives the rasteriser to fill and sends to the card, counted apart from the timed ones.
    constexpr int countedFrames = 4;
    Samples filledWhole, sentWhole;
    window.countFilledPixels(true);
    window.takeBytesUploaded();
    for (int frame = 0; frame < countedFrames; ++frame) {
        window.forgetLastPicture();
        window.buildDrawList();
        window.submitDrawList();
        window.finishDrawing();
        filledWhole.push_back(static_cast<double>(window.lastFilledPixels()) / 1e6);
        sentWhole.push_back(static_cast<double>(window.takeBytesUploaded()) / 1e6);
    }
    window.countFilledPixels(false);
    // And the area of the list's triangles, as the bare program is given them: what lies beyond the window's edge among
    // them costs it nothing.
    const DrawList& drawnList = window.lastDrawList();
    double listFilled = 0;
    for (size_t batch = 0; batch < drawnList.batches.size(); ++batch) {
        const DrawList::Batch& first = drawnList.batches[batch];
        const size_t end =
            batch + 1 < drawnList.batches.size() ? drawnList.batches[batch + 1].firstIndex : drawnList.indices.size();
        for (size_t i = first.firstIndex; i + 2 < end; i += 3) {
            const DrawList::Vertex& a = drawnList.vertices[first.firstVertex + drawnList.indices[i]];
            const DrawList::Vertex& b = drawnList.vertices[first.firstVertex + drawnList.indices[i + 1]];
            const DrawList::Vertex& c = drawnList.vertices[first.firstVertex + drawnList.indices[i + 2]];
            listFilled += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    const double bare = percentile(drawnBare, 50);
    const std::string name = board == Board::Tower ? "tower_" : "";
    std::string lines =
        line(name + "own_p50_ms", percentile(own, 50)) + line(name + "own_p99_ms", percentile(own, 99)) +
        line(name + "frame_p50_ms", percentile(whole, 50)) + line(name + "frame_p99_ms", percentile(whole, 99)) +
        line(name + "whole_frame_p50_ms", percentile(drawnWhole, 50)) + line(name + "sdl_frame_p50_ms", bare) +
        line(name + "frame_vs_sdl", percentile(drawnWhole, 50) / bare) +
        line(name + "play_filled_mpx", filledInPlay.empty() ? 0 : percentile(filledInPlay, 50)) +
        line(name + "play_filled_p90_mpx", filledInPlay.empty() ? 0 : percentile(filledInPlay, 90)) +
        line(name + "whole_frame_filled_mpx", percentile(filledWhole, 50)) +
        line(name + "whole_frame_sent_mb", percentile(sentWhole, 50)) +
        line(name + "list_filled_mpx", listFilled / 1e6) + line(name + "draw_calls", drawCalls);
    if (!saves.empty()) lines += line(name + "board_save_ms", percentile(saves, 50));
    return lines;
}

// Merges through the board's own merge, as a drop makes it, one pair after another on the main board, with the given
// number of task counters running, half of the daily event's and half of the quest's. Each of them counts merges, the
// dearest case: every merge changes each one, tells its owner and the owner's entry, and puts off its write again.
// Gives the processor time of one merge, the quickest of five rounds, and whether the counters' write waited for the
// quiet spell after the last merge.
struct MergeCost {
    double microseconds = 0;
    bool writeWaited = false;
    bool writtenAfterQuiet = false;
};

MergeCost measureMergeCost(int counters, int merges) {
    Session session;
    auto& [game, player] = session;
    const auto [rows, columns] = openBoard(session, Board::Main);
    player.closePops();
    const Ref<GBattle> board = GBattle::ActiveBattle();

    TaskEventManager& tasks = TaskEventManager::ins();
    const std::array owners{TaskEventName::DailyEvent, TaskEventName::CreatorGet};
    for (const TaskEventName owner : owners) tasks.removeAll(owner);
    DB::DailyEvent().GetData(board->battleType())->taskEventKeys.clear();
    DB::CreatorGet().GetData(board->battleType())->taskEventKeys.clear();
    for (int counter = 0; counter < counters; ++counter) {
        cf_taskEvent row;
        row.id = 990001 + counter;
        row.nameEnum = static_cast<int>(owners[counter % 2]);
        row.type = TaskEventType::MergeCount;
        row.needCountRange = "100000000";
        const std::string key = tasks.registerEvent(row, board->battleType());
        if (counter % 2 == 0) {
            DB::DailyEvent().GetData(board->battleType())->taskEventKeys.set(key, row.id);
        } else {
            DB::CreatorGet().GetData(board->battleType())->taskEventKeys.set(key, row.id);
        }
    }
    for (const TaskEventName owner : owners) tasks.saveData(owner);
    const auto written = [] { return Host::preferences().getString("TaskEvent.datas.DailyEvent"); };
    const std::string before = written();

    const std::vector<int> items = mergeableItems();
    const int far = columns - 2;
    double quickest = 1e12;
    constexpr int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        double spent = 0;
        for (int merge = 0; merge < merges / rounds; ++merge) {
            const int row = merge % rows;
            const int item = items.at(merge % items.size());
            const Ref<Product> dragged = player.placeProduct(item, row, 1);
            player.placeProduct(item, row, far);
            const Ref<MapTile> target = board->mapManager()->getTile(row, far);
            const double start = threadMicroseconds();
            board->productMergeManager()->tryMerge(target, board->mapManager()->getTile(row, 1), *dragged);
            spent += threadMicroseconds() - start;
            if (target->product) board->productManager()->removeProduct(*target->product, false);
            // What was destroyed goes at the end of a frame, as in play.
            if (merge % 50 == 49) game.frames();
        }
        quickest = std::min(quickest, spent / (merges / rounds));
    }
    MergeCost cost{.microseconds = quickest};
    cost.writeWaited = written() == before;
    game.wait(TaskEventManager::_saveDelayTime + 1);
    cost.writtenAfterQuiet = counters == 0 || written() != before;
    return cost;
}

// Both runs in one process, or, for a measurement from outside, one of them with ten times the merges.
std::string measureMerges(std::optional<int> counters) {
    constexpr int merges = 5000;
    constexpr int running = 10;
    if (counters) {
        return line(fmt::format("merge_{}_counters_us", *counters),
                    measureMergeCost(*counters, merges * 10).microseconds);
    }
    const MergeCost idle = measureMergeCost(0, merges);
    const MergeCost busy = measureMergeCost(running, merges);
    return line("merge_us", idle.microseconds) + line("merge_10_counters_us", busy.microseconds) +
           line("merge_10_counters_extra_us", busy.microseconds - idle.microseconds) +
           line("counters_write_waited", busy.writeWaited ? 1 : 0) +
           line("counters_written_after_quiet", busy.writtenAfterQuiet ? 1 : 0);
}

struct PopTimes {
    double ready = 0;
    double worstFrame = 0;
    // The longest that the game's own work took in one of those frames (logic, layout and the draw list), without
    // submitting and finishing the picture.
    double worstOwn = 0;
    // What the harness did between the frames once the screen showed, which is not counted.
    double harness = 0;
};

// From the moment the entry asks for its screen to the first frame in which that screen is complete (every picture
// and glyph drawn), and the longest frame meanwhile and while it rises, each submitted and finished, in a window of a
// phone's size as the real game opens. Frames come at 60 a second, as on a display, so that the picture threads have
// the time between frames that they have in play. An entry that starts the game itself is timed from the end of the
// last frame before its screen first shows. Before the entry the board is drawn for a while, so that what it brought
// has settled; once the screen shows, the time that the entry's own steps take between frames is left out. What the
// steps do between frames from the opening of a dialog or layer on, such as filling it, belongs to the frame that
// follows, as a tap opens a dialog within its frame in play.
std::string measurePopOpening(const Gallery::Entry& entry, double runSeconds, bool eachFrame, bool byThread) {
    constexpr double risingSeconds = 0.5;
    constexpr double settlingSeconds = 1.5;
    Session session(phoneWidth, phoneHeight);
    Window& window = session.player.window();
    session.game.startBare();
    if (entry.isStarted) {
        session.player.startSeasoned();
        session.game.wait(1);
    }
    window.draw();

    struct Frame {
        // When the harness let the game have it, and when it was finished.
        Steady::time_point begun, end;
        double took;
        double own;
        std::vector<Ref<BasePop>> pops;
        bool whole;
        // The processor time that the whole program used meanwhile, the rasteriser's threads included, which a busy
        // machine stretches far less than the wall-clock time.
        double used;
        // The pixels given to the rasteriser to fill, in millions.
        double filled;
        // The pictures sent to the graphics card in the frame, in megabytes; and between it and the frame before.
        double uploaded;
        double uploadedBefore;
        // Whether it answered a tap, and began at once.
        bool atOnce;
        // Where asked, what each kind of thread used in it, as "name:milliseconds" joined by semicolons.
        std::string threads;
        // The draws, each cut to its clip, that it gave the driver.
        int draws = 0;
    };
    std::vector<Frame> frames;
    Pacer pacer(window, true);
    window.countFilledPixels(eachFrame);
    GUIManager::firstOpeningSinceAsked();
    session.game.aroundFrame = [&](const auto& runFrame) {
        const auto begun = Steady::now();
        // A screen that the entry's steps open between frames is opened in play by a tap, in the frame that the tap
        // begins: from its opening on, that work counts in this frame.
        const auto opening = GUIManager::firstOpeningSinceAsked();
        const double tap = opening ? std::chrono::duration<double, std::milli>(begun - *opening).count() : 0;
        const bool atOnce = pacer.awaitFrame(opening.has_value());
        const double uploadedBefore = static_cast<double>(window.takeBytesUploaded()) / 1e6;
        // Read before the frame begins and after its time is taken, so that the reading is not in it.
        std::map<std::string, double> threadsBefore;
        if (byThread) threadsBefore = threadMilliseconds();
        const double startThis = threadMicroseconds();
        const auto start = Steady::now();
        const double startUsed = processMicroseconds();
        runFrame();
        window.buildDrawList();
        const double own = millisecondsSince(start) + tap;
        window.submitDrawList();
        window.finishDrawing();
        const double endThis = threadMicroseconds();
        frames.push_back({begun, Steady::now(), millisecondsSince(start) + tap, own, GUIManager::popLayers(),
                          window.lastListWhole(), (processMicroseconds() - startUsed) / 1000,
                          static_cast<double>(window.lastFilledPixels()) / 1e6,
                          static_cast<double>(window.takeBytesUploaded()) / 1e6, uploadedBefore, atOnce, ""});
        frames.back().draws = window.lastDraws();
        if (byThread) {
            constexpr double leastTold = 0.1;
            std::string& told = frames.back().threads;
            told = fmt::format("main:{:.1f}", (endThis - startThis) / 1000);
            for (const auto& [name, used] : threadMilliseconds()) {
                const double spent = used - threadsBefore[name];
                if (spent >= leastTold) told += fmt::format(";{}:{:.1f}", name, spent);
            }
        }
        // What the frame itself made is in its time already.
        GUIManager::firstOpeningSinceAsked();
    };
    if (entry.isStarted) session.game.wait(settlingSeconds);
    const auto before = GUIManager::popLayers();
    const size_t framesBefore = frames.size();
    const auto asked = Steady::now();
    entry.show(session.game, session.player);
    const size_t framesInside = frames.size();
    // Frames go on while it rises, and until it is complete, however loaded the machine.
    constexpr double longestWait = 5;
    session.game.wait(risingSeconds);
    session.game.waitUntil([&] { return frames.back().whole; }, longestWait);

    // The screen's first frame: the first that shows the pops left at the end, or the first after the entry's body. A
    // pop that the game opens by itself, which no tap opens, is timed from its own first frame, also where it shows
    // only after the body, as one that waits for its pictures does.
    const auto shown = frames.back().pops;
    size_t first = framesInside;
    if (!shown.empty() && shown != before) {
        const size_t lookedUntil = shown.back()->isAutoPop ? frames.size() : framesInside;
        for (first = framesBefore; first < lookedUntil && frames[first].pops != shown; ++first) continue;
        if (first == lookedUntil) first = framesInside;
    }
    if (first >= frames.size()) throw std::runtime_error("The screen never showed");
    const Steady::time_point opened = first == framesBefore ? asked : frames[first - 1].end;
    size_t ready = first;
    while (ready + 1 < frames.size() && !frames[ready].whole) ++ready;
    PopTimes times;
    for (size_t frame = first + 1; frame <= ready; ++frame)
        times.harness += std::chrono::duration<double, std::milli>(frames[frame].begun - frames[frame - 1].end).count();
    times.ready = std::chrono::duration<double, std::milli>(frames[ready].end - opened).count() - times.harness;
    for (size_t frame = first; frame < frames.size(); ++frame) {
        times.worstFrame = std::max(times.worstFrame, frames[frame].took);
        times.worstOwn = std::max(times.worstOwn, frames[frame].own);
    }
    if (!frames[ready].whole) times.ready = std::numeric_limits<double>::infinity();
    std::string answer = fmt::format("{} {} {} {} atOnce={}", times.ready, times.worstFrame, times.harness,
                                     times.worstOwn, frames[first].atOnce ? 1 : 0);
    if (eachFrame) {
        // Each frame as whole/own/processor milliseconds, the millions of pixels filled and the megabytes of pictures
        // sent to the card in it (after a plus, those sent since the frame before), where asked what each kind of
        // thread used in brackets, and marked where it left pictures or glyphs for later. The frames before the
        // screen's first come first, as far as they sent pictures ahead.
        const auto each = [&](const Frame& shown) {
            return fmt::format("{:.1f}/{:.1f}/{:.1f}/{:.1f}/{:.2f}{}{}{}", shown.took, shown.own, shown.used,
                               shown.filled, shown.uploaded,
                               shown.uploadedBefore > 0 ? fmt::format("+{:.2f}", shown.uploadedBefore) : "",
                               shown.threads.empty() ? "" : "[" + shown.threads + "]", shown.whole ? "" : "-");
        };
        double sentAhead = 0;
        for (size_t frame = framesBefore; frame < first; ++frame)
            sentAhead += frames[frame].uploaded + frames[frame].uploadedBefore;
        std::string told = fmt::format("ahead:{:.2f}", sentAhead);
        for (size_t frame = first; frame < frames.size(); ++frame) told += "," + each(frames[frame]);
        answer += " frames=" + told;
        std::string draws;
        for (size_t frame = first; frame < frames.size(); ++frame)
            draws += fmt::format("{}{}", draws.empty() ? "" : ",", frames[frame].draws);
        answer += " draws=" + draws;
    }
    if (runSeconds <= 0) return answer;
    // What runs on in the screen once it is complete, each frame that the game draws anew counted.
    const size_t runFrom = frames.size();
    const int64_t shownBefore = window.framesShown();
    const auto runStart = Steady::now();
    session.game.wait(runSeconds);
    double worstRun = 0;
    double worstRunOwn = 0;
    for (size_t frame = runFrom; frame < frames.size(); ++frame) {
        worstRun = std::max(worstRun, frames[frame].took);
        worstRunOwn = std::max(worstRunOwn, frames[frame].own);
    }
    const double runFor = millisecondsSince(runStart);
    // The frames that the game ran, and those of them that changed the picture: a screen whose motion steps (a
    // cursor that moves from cell to cell) changes it less often than the frames come, and rightly draws only then.
    const double ranEachSecond = static_cast<double>(frames.size() - runFrom) * 1000 / runFor;
    const double shownEachSecond = static_cast<double>(window.framesShown() - shownBefore) * 1000 / runFor;
    if (eachFrame) {
        // Each frame that the screen ran once complete as whole/own/processor milliseconds, the millions of pixels
        // filled and the draws given to the driver.
        std::string told;
        for (size_t frame = runFrom; frame < frames.size(); ++frame)
            told += fmt::format("{}{:.1f}/{:.1f}/{:.1f}/{:.2f}/{}{}", told.empty() ? "" : ",", frames[frame].took,
                                frames[frame].own, frames[frame].used, frames[frame].filled, frames[frame].draws,
                                frames[frame].threads.empty() ? "" : "[" + frames[frame].threads + "]");
        answer += " run=" + told;
    }
    return answer + fmt::format(" {} {} {} {}", shownEachSecond, worstRun, ranEachSecond, worstRunOwn);
}

std::string slowestThree(const std::vector<Gallery::Entry>& entries, const std::vector<PopTimes>& times,
                         std::string_view name, double PopTimes::*figure) {
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, std::greater<>(), [&](size_t i) { return times[i].*figure; });
    std::string lines;
    for (size_t rank = 0; rank < std::min<size_t>(3, order.size()); ++rank)
        lines += fmt::format("{}_slowest.{}={}:{:.2f}\n", name, rank + 1, entries[order[rank]].name,
                             times[order[rank]].*figure);
    return line(fmt::format("{}_max_ms", name), times[order.front()].*figure) + lines;
}

std::string measurePops(const std::vector<std::string>& only, double runSeconds, bool eachFrame, bool byThread) {
    std::vector<Gallery::Entry> entries;
    for (const Gallery::Entry& entry : Gallery::entries()) {
        const auto named = [&](const std::string& part) { return strings::contains(entry.name, part); };
        if (only.empty() || std::ranges::any_of(only, named)) entries.push_back(entry);
    }
    if (entries.empty()) return "";
    const auto answers = runIsolated(entries.size(), 1, [&](size_t i) {
        return measurePopOpening(entries[i], runSeconds, eachFrame, eachFrame && byThread);
    });
    std::vector<PopTimes> times;
    std::string each;
    int answeredAtOnce = 0;
    for (size_t i = 0; i < answers.size(); ++i) {
        auto parts = strings::split(checked::require(answers[i], "the times of " + entries[i].name), ' ');
        const std::string& name = entries[i].name;
        if (const auto told =
                std::ranges::find_if(parts, [](const std::string& part) { return part.starts_with("frames="); });
            told != parts.end()) {
            each += fmt::format("pop_frames.{}={}\n", name, told->substr(told->find('=') + 1));
            parts.erase(told);
        }
        for (const std::string_view kind : {"draws", "run"}) {
            const std::string key = std::string(kind) + "=";
            const auto told =
                std::ranges::find_if(parts, [&](const std::string& part) { return part.starts_with(key); });
            if (told == parts.end()) continue;
            each +=
                fmt::format("pop_{}.{}={}\n", kind == "run" ? "run_frames" : "draws", name, told->substr(key.size()));
            parts.erase(told);
        }
        // Whether the screen's first frame answered a tap, and began at once.
        if (const auto told =
                std::ranges::find_if(parts, [](const std::string& part) { return part.starts_with("atOnce="); });
            told != parts.end()) {
            if (*told == "atOnce=1") {
                ++answeredAtOnce;
                if (!only.empty() || eachFrame) each += fmt::format("pop_at_once.{}=1\n", name);
            }
            parts.erase(told);
        }
        times.push_back({.ready = strings::toFloat(parts.at(0)),
                         .worstFrame = strings::toFloat(parts.at(1)),
                         .worstOwn = strings::toFloat(parts.at(3)),
                         .harness = strings::toFloat(parts.at(2))});
        // Each entry's frames tell when they began only by their lengths, and what a tap waited for its frame not at
        // all.
        if (!only.empty() || eachFrame)
            each += fmt::format("pop_ready_ms.{}={:.2f}\npop_frame_ms.{}={:.2f}\npop_own_ms.{}={:.2f}\n", name,
                                times.back().ready, name, times.back().worstFrame, name, times.back().worstOwn);
        if (parts.size() >= 8) {
            each += fmt::format("pop_run_fps.{}={:.1f}\npop_run_drawn_fps.{}={:.1f}\n", name,
                                strings::toFloat(parts[6]), name, strings::toFloat(parts[4]));
            each += fmt::format("pop_run_frame_max_ms.{}={:.2f}\npop_run_own_max_ms.{}={:.2f}\n", name,
                                strings::toFloat(parts[5]), name, strings::toFloat(parts[7]));
        }
    }
    const double harness = std::ranges::max(times, {}, &PopTimes::harness).harness;
    return each + line("pops", static_cast<double>(entries.size())) + line("pop_harness_max_ms", harness) +
           line("pops_answered_at_once", answeredAtOnce) + slowestThree(entries, times, "pop_ready", &PopTimes::ready) +
           slowestThree(entries, times, "pop_frame", &PopTimes::worstFrame) +
           slowestThree(entries, times, "pop_own", &PopTimes::worstOwn);
}

// What the headless devices record is no part of the game. The game's own stand-ins write to files instead.
void forgetRecorded(Session& session) {
    LocalVendors& vendors = session.game.vendors;
    session.game.server().traffic.forgetRequests();
    session.game.audio.sounds.clear();
    session.game.audio.voices.clear();
    for (Journal* journal : {&vendors.ads.journal, &vendors.analytics.journal, &vendors.attribution.journal,
                             &vendors.crashReports.journal, &vendors.social.journal})
        journal->clear();
}

// Plays for that long, the game resting for a few hours whenever the player would leave.
void playFor(Session& session, Regular& regular, double seconds) {
    const double end = FrameTime::now() + seconds;
    while (FrameTime::now() < end) {
        forgetRecorded(session);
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

// The player plays on without a window for hours of game time, with a fresh helping of energy whenever it would leave,
// as it does in a window: what the game itself keeps in the allocator's heaps, sampled every ten minutes of play once
// the free memory has been given back. The driver is not there, so what grows with the time played stands out: the
// median of the last hour against that of the second, once the first has taken the new player through the levels that
// open most of the game.
std::string measureHeldOverPlay(int hours) {
    constexpr double samplePeriod = 600, hour = 3600;
    Session session;
    session.game.options.frameSeconds = Regular::frameSeconds;
    session.game.start();
    Regular regular(session.game, session.player, 1);
    regular.beginVisit();
    const double start = FrameTime::now();
    double nextSample = start + samplePeriod;
    Samples second, last;
    while (FrameTime::now() < start + hours * hour) {
        forgetRecorded(session);
        if (!regular.act()) {
            const int full = MyItemManager::getMaxRecoverEnergy();
            if (DB::User().getItem(MyItemType::Energy) < full) session.player.setItem(MyItemType::Energy, full);
            session.game.wait(2);
            regular.beginVisit();
        }
        if (FrameTime::now() < nextSample) continue;
        const double played = nextSample - start;
        nextSample += samplePeriod;
        malloc_trim(0);
        const struct mallinfo2 heap = mallinfo2();
        const double inUse = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
        if (played > hour && played <= 2 * hour) second.push_back(inUse);
        if (played > (hours - 1) * hour) last.push_back(inUse);
    }
    return line("held_hours", hours) + line("held_second_hour_mb", percentile(second, 50)) +
           line("held_last_hour_mb", percentile(last, 50)) +
           line("held_growth_mb", percentile(last, 50) - percentile(second, 50));
}

// Autoplay's player plays the real game in a real window, every frame drawn, for that much wall-clock time: the memory
// that the system counts for the program, sampled as it goes. The memory rises and falls by tens of megabytes as
// screens come and go, so a figure is the median of a tenth of the run: the last tenth for what it holds, and the
// second tenth, once the first has filled the caches, for where growth is counted from. The player must have gone on
// playing to the end.
// Beside it at first, in a window of its own on the same display, the bare program draws the busy board's frame every
// frame with the same driver: what the driver and its libraries hold for one of the game's frames without the game, the
// floor under the game's figure, sampled the same way once its first half minute is over.
// The player tells what the allocator holds, in use and free, so that the same tenths tell whether what grows is
// memory in use or only the heaps' holes.
std::string measurePlayed(double minutes, const std::string& name) {
    constexpr auto samplePeriod = std::chrono::seconds(5);
    constexpr auto floorWarms = std::chrono::seconds(30), floorLasts = std::chrono::seconds(90);
    const Files::TemporaryFolder dumped;
    dumpBusyFrame(dumped.path());
    const Display display;
    RealGame real(display, RealGame::Save::Playing);
    real.awaitBoard();
    Child& game = *real.game;
    const auto start = Steady::now();
    std::optional<Child> bare(
        std::in_place,
        std::vector<std::string>{besideThisProgram("kestrova-sdl-replay").string(), dumped.path().string(),
                                 std::to_string(60 * (floorLasts.count() + 10))},
        std::vector<std::pair<std::string, std::string>>{{"DISPLAY", display.name}});
    const auto end =
        start + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double, std::ratio<60>>(minutes));
    const auto tenth = (end - start) / 10;
    Samples warm, last, floor, warmInUse, lastInUse, lastFree;
    for (auto next = start + samplePeriod; next <= end; next += samplePeriod) {
        std::this_thread::sleep_until(next);
        if (!game.isRunning()) throw std::runtime_error("The game stopped while it was played");
        const double resident = game.statusMegabytes("VmRSS");
        if (next >= start + tenth && next < start + 2 * tenth) warm.push_back(resident);
        if (next >= end - tenth) last.push_back(resident);
        if (bare && next >= start + floorWarms) {
            if (!bare->isRunning()) throw std::runtime_error("kestrova-sdl-replay stopped");
            floor.push_back(bare->statusMegabytes("VmRSS"));
            if (next >= start + floorLasts) bare.reset();
        }
        const auto report = real.playerReport();
        const auto told = [&](const char* figure) { return report.contains(figure) ? report.at(figure) : 0; };
        if (report.contains("heap_used_mb")) {
            if (next >= start + tenth && next < start + 2 * tenth) warmInUse.push_back(told("heap_used_mb"));
            if (next >= end - tenth) {
                lastInUse.push_back(told("heap_used_mb"));
                lastFree.push_back(told("heap_free_mb"));
            }
        }
        // A long run tells how it goes, once a minute.
        if (minutes > 5 && (next - start) % std::chrono::minutes(1) < samplePeriod)
            fmt::print(stderr, "{} minutes={:.0f} rss_mb={:.1f} heap_used_mb={:.1f} heap_free_mb={:.1f} deeds={}\n",
                       name, millisecondsSince(start) / 60'000, resident, told("heap_used_mb"), told("heap_free_mb"),
                       told("deeds"));
    }
    const double deeds = real.playerReport()["deeds"];
    // At its own pace the player does a deed every few seconds; fewer than ten a minute means it stood still.
    const double leastDeeds = minutes * 10;
    if (deeds < leastDeeds)
        throw std::runtime_error(fmt::format("The player did {} deeds in {:.1f} minutes", deeds, minutes));
    if (warm.empty() || last.empty() || floor.empty() || warmInUse.empty() || lastInUse.empty())
        throw std::runtime_error("Too short a play to sample its memory");
    const double held = percentile(last, 50), bareFloor = percentile(floor, 50);
    std::string lines = line(name + "_minutes", millisecondsSince(start) / 60'000) + line(name + "_deeds", deeds) +
                        line("rss_mb", held) + line("rss_peak_mb", game.statusMegabytes("VmHWM")) +
                        line("rss_floor_mb", bareFloor) + line("rss_above_floor_mb", held - bareFloor) +
                        line("heap_used_mb", percentile(lastInUse, 50)) +
                        line("heap_free_mb", percentile(lastFree, 50));
    if (name == "soak")
        lines += line("rss_warm_mb", percentile(warm, 50)) + line("rss_growth_mb", held - percentile(warm, 50)) +
                 line("heap_used_warm_mb", percentile(warmInUse, 50)) +
                 line("heap_used_growth_mb", percentile(lastInUse, 50) - percentile(warmInUse, 50));
    return lines;
}

// The real game in a real window, left alone on its board: the processor it uses, the frames it shows and the
// memory it holds, as the system sees them. A new player's board has the first guide's hand moving on it; a played one
// has only its customers and hints.
std::string measureIdle(double settleSeconds, double seconds, bool played) {
    const Display display;
    RealGame real(display, played ? RealGame::Save::Played : RealGame::Save::Fresh);
    real.awaitBoard();
    Child& game = *real.game;
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    if (!game.isRunning()) throw std::runtime_error("The game stopped before it came to rest");
    // The frames file is rewritten once a second: the count is taken as it changes.
    const auto nextCount = [&] {
        const int64_t before = real.told().frames;
        const auto giveUp = Steady::now() + std::chrono::seconds(3);
        while (real.told().frames == before && Steady::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return real.told();
    };
    const RealGame::Told startTold = nextCount();
    const auto start = Steady::now();
    const double startUsed = game.processorSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const RealGame::Told endTold = nextCount();
    const int64_t frames = endTold.frames - startTold.frames;
    // In thousands of pixels a frame shown: what the rasteriser was given to fill, and what was put on the screen.
    const auto perFrame = [&](int64_t pixels) {
        return frames > 0 ? static_cast<double>(pixels) / static_cast<double>(frames) / 1000 : 0;
    };
    const double took = millisecondsSince(start) / 1000;
    const double used = game.processorSeconds() - startUsed;
    const double resident = game.statusMegabytes("VmRSS"), peak = game.statusMegabytes("VmHWM");
    if (!game.isRunning()) throw std::runtime_error("The game stopped while it was measured");
    const std::string board = played ? "" : "_new";
    return line("idle" + board + "_cpu_pct", 100 * used / took) +
           line("idle" + board + "_fps", static_cast<double>(frames) / took) +
           line("idle" + board + "_filled_kpx", perFrame(endTold.filled - startTold.filled)) +
           line("idle" + board + "_shown_kpx", perFrame(endTold.shown - startTold.shown)) +
           line("idle" + board + "_rss_mb", resident) + line("idle" + board + "_rss_peak_mb", peak);
}

// The figures of several runs of one measurement, in the order they first came: each one's median, and the least and
// the most it was. A figure that is no number, such as a slowest dialog's name and time, is given as each run told it.
std::string mediansOf(const std::vector<std::string>& runs) {
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> told;
    for (const std::string& lines : runs) {
        for (const auto& text : strings::split(lines, '\n')) {
            const size_t equals = text.find('=');
            if (equals == std::string::npos) continue;
            const std::string name = text.substr(0, equals);
            if (!told.contains(name)) names.push_back(name);
            told[name].push_back(text.substr(equals + 1));
        }
    }
    std::string lines;
    for (const std::string& name : names) {
        const std::vector<std::string>& values = told[name];
        Samples numbers;
        for (const std::string& value : values) {
            if (const auto number = strings::parseDouble(value)) numbers.push_back(*number);
        }
        if (numbers.size() != values.size()) {
            lines += fmt::format("{}={}\n", name, strings::join(values, " "));
            continue;
        }
        std::ranges::sort(numbers);
        const size_t middle = numbers.size() / 2;
        const double median = numbers.size() % 2 == 1 ? numbers[middle] : (numbers[middle - 1] + numbers[middle]) / 2;
        lines += fmt::format("{}={:.4g} spread={:.4g}..{:.4g} runs={}\n", name, median, numbers.front(), numbers.back(),
                             numbers.size());
    }
    return lines;
}

// The quick run proves that every part of the bench works, and holds the game to the marks that no load can move:
// counts, not times.
bool withinCountedMarks(const std::string& lines) {
    constexpr double mostDrawCalls = 30;
    const std::map<std::string, double> figures = [&] {
        std::map<std::string, double> read;
        for (const auto& text : strings::split(lines, '\n')) {
            const size_t equals = text.find('=');
            if (equals == std::string::npos || text.find(':') != std::string::npos) continue;
            // After the value, a run of several may tell its spread.
            const size_t end = text.find(' ', equals);
            read[text.substr(0, equals)] = strings::toFloat(text.substr(equals + 1, end - equals - 1));
        }
        return read;
    }();
    bool fine = true;
    for (const auto& [name, value] : figures) {
        if (std::isfinite(value) && value >= 0) continue;
        fmt::print(stderr, "{} is not a measurement: {}\n", name, value);
        fine = false;
    }
    if (figures.contains("draw_calls") && figures.at("draw_calls") > mostDrawCalls) {
        fmt::print(stderr, "The busy board takes {} draw calls, more than {}\n", figures.at("draw_calls"),
                   mostDrawCalls);
        fine = false;
    }
    return fine;
}

}  // namespace

int bench(const BenchOptions& options) {
    // A few dialogs of each kind: a message, one with a list, one that the board's bar opens.
    const std::vector<std::string> quickPops = {"PopOkMessage", "RenamePop", "TimeBattlePassButtonOnBoard"};
    const auto& pops = options.quick && options.pops.empty() ? quickPops : options.pops;
    const std::pair<const char*, std::function<std::string()>> measurements[] = {
        {"start", measureStart},
        {"taps", [&] { return measureTaps(options.quick ? 2 : 4); }},
        {"board-taps", [&] { return measureBoardTaps(options.quick ? 2 : 4); }},
        {"live", [&] { return measureLiveTaps(options.quick ? 1 : 3); }},
        {"frame", [&] { return measureFrames(options.quick ? 8 : 80, options.frameFolder); }},
        {"tower", [&] { return measureFrames(options.quick ? 8 : 80, std::nullopt, Board::Tower); }},
        {"pops", [&] { return measurePops(pops, options.popRunSeconds, options.popFrames, options.popThreads); }},
        {"simulation", measureSimulation},
        {"held", [&] { return measureHeldOverPlay(options.quick ? 2 : 6); }},
        {"opponents", [&] { return measureOpponents(options.quick ? 1 : 5); }},
        {"merges", [&] { return measureMerges(options.counters); }},
        {"idle", [] { return measureIdle(12, 60, true) + measureIdle(12, 60, false); }},
        {"played", [] { return measurePlayed(3, "played"); }},
        {"soak", [&] { return measurePlayed(options.soakMinutes, "soak"); }}};

    const auto isChosen = [&](std::string_view name) {
        if (!options.only.empty()) return options.only == name;
        if (options.soak) return name == "soak";
        // The quick run needs no display.
        if (options.quick) return name == "frame" || name == "pops" || name == "opponents";
        return name != "soak" && name != "merges" && name != "live" && name != "board-taps";
    };
    realSize = {options.realWidth, options.realHeight};
    givenSave = options.profile;
    std::string all;
    for (const auto& [name, measure] : measurements) {
        if (!isChosen(name)) continue;
        std::vector<std::string> runs;
        for (int run = 0; run < std::max(options.runs, 1); ++run) {
            const auto lines = runIsolated(1, 1, [&](size_t) { return measure(); }).front();
            if (!lines) return 1;
            if (options.runs > 1) fmt::print(stderr, "{}: run {} of {} done\n", name, run + 1, options.runs);
            runs.push_back(*lines);
        }
        const std::string lines = runs.size() == 1 ? runs.front() : mediansOf(runs);
        fmt::print("{}", lines);
        std::fflush(stdout);
        all += lines;
    }
    return !options.quick || withinCountedMarks(all) ? 0 : 1;
}
