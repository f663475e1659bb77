/*
 * Plays gallery entries in separate processes and compares each newly shown frame with a whole
 * drawing of it. verifyFrames picks the entries and hands them to runIsolated; verifyEntry plays
 * one and answers in text, the one thing that comes back from its process. That text is a
 * "checked" line with the number of frames and an "unlike" line for each mismatch, which
 * verifyFrames parses again, so the two must change together. Pictures go straight to the folder
 * from the entry's own process.
 */
#include "lab/FrameVerify.h"

#include <chrono>
#include <thread>

#include "lab/Isolated.h"
#include "lab/gallery/Gallery.h"
#include "lab/play/FrameCheck.h"
#include "platform/core/Strings.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "shell/ui/BasePop.h"
#include "shell/ui/GUIManager.h"

namespace {

using Steady = std::chrono::steady_clock;

// As the game's window opens on a phone.
constexpr int phoneWidth = 720;
constexpr int phoneHeight = 1280;
// Whole microseconds: 16666 a frame.
constexpr auto framePeriod = std::chrono::microseconds(1'000'000 / 60);

// Left, top, then width and height: edges 10, 20, 110 and 70 read "10,20,100x50".
std::string told(const FrameCheck::Area& area) {
    return fmt::format("{},{},{}x{}", area.left, area.top, area.right - area.left, area.bottom - area.top);
}

// One entry's run, in its own process: each frame unlike as a line, and its worst pair of pictures in the folder.
std::string verifyEntry(const Gallery::Entry& entry, const FrameVerifyOptions& options) {
    constexpr double risingSeconds = 0.6;
    constexpr double restingSeconds = 0.4;
    constexpr double longestWait = 4;
    HeadlessGame game;
    Player player{game};
    player.softwareRenderer = options.softwareRenderer;
    player.resize(phoneWidth, phoneHeight);
    Window& window = player.window();
    game.startBare();
    if (entry.isStarted) {
        player.startSeasoned();
        game.wait(1);
    }
    window.draw();
    FrameCheck check(window);
    std::string step = "before";
    // Frames come at 60 a second, so that the picture threads and the bands have the time between frames that they
    // have in play; each frame shown is compared.
    Steady::time_point due = Steady::now();
    // The hook holds references to due, step, window and check, so it sees each new step label as
    // soon as it is set, and a label has to be set before the action it names.
    game.aroundFrame = [&](const auto& runFrame) {
        Ahead::work(due);
        std::this_thread::sleep_until(due);
        // A late frame moves the schedule on instead of leaving a debt: if the one due at 0 ms
        // starts at 40, the next is due at 40 and not at 16.7, so no burst of frames follows to
        // catch up.
        due = std::max(due + framePeriod, Steady::now());
        const int64_t shown = window.framesShown();
        runFrame();
        window.buildDrawList();
        window.submitDrawList();
        // A pass that showed no new frame is skipped, so the same picture is not counted twice.
        if (window.framesShown() > shown) check.check(step);
    };
    game.wait(0.5);
    step = "opening";
    entry.show(game, player);
    game.wait(risingSeconds);
    // The result is not used: after four seconds the run goes on, whole or not.
    game.waitUntil([&] { return window.lastListWhole(); }, longestWait);
    step = "resting";
    game.wait(restingSeconds);
    // The dialogs close from the top, each showing the one below it again as it goes.
    for (int closed = 0; !GUIManager::popLayers().empty(); ++closed) {
        const Ref<BasePop> top = GUIManager::popLayers().back();
        step = fmt::format("closing {}", closed + 1);
        top->close();
        // The reference turns empty once the dialog is gone.
        const auto isGone = [&] { return !top; };
        // A dialog that will not go ends the loop, which would otherwise keep closing the same
        // one.
        if (!game.waitUntil(isGone, longestWait)) break;
        game.wait(restingSeconds);
    }
    // The locals that the hook refers to are destroyed before the game, which was declared first,
    // so it must not keep the hook.
    game.aroundFrame = nullptr;

    std::string lines = fmt::format("checked {}\n", check.framesChecked());
    for (const FrameCheck::Mismatch& unlike : check.mismatches())
        lines += fmt::format("unlike {} frame={} box={} pixels={} resampled={} most={} {}\n", unlike.step, unlike.frame,
                             told(unlike.box), unlike.pixels, unlike.resampled, unlike.most,
                             unlike.isSeam() ? fmt::format("seam={}", told(unlike.seams)) : "sampling");
    if (!check.mismatches().empty()) {
        check.worstKept().savePng((options.folder / (entry.name + "-kept.png")).string());
        check.worstWhole().savePng((options.folder / (entry.name + "-whole.png")).string());
    }
    return lines;
}

}  // namespace

int verifyFrames(const FrameVerifyOptions& options) {
    std::vector<Gallery::Entry> entries;
    for (const Gallery::Entry& entry : Gallery::entries()) {
        const auto named = [&](const std::string& part) { return strings::contains(entry.name, part); };
        if (options.only.empty() || std::ranges::any_of(options.only, named)) entries.push_back(entry);
    }
    std::filesystem::create_directories(options.folder);
    // Answers come back in the order of the entries, so the same index serves both lists below.
    const auto answers =
        runIsolated(entries.size(), options.jobs, [&](size_t i) { return verifyEntry(entries[i], options); });
    int unlikeEntries = 0, seamEntries = 0;
    int64_t frames = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!answers[i]) {
            fmt::print("{}: failed\n", entries[i].name);
            // An entry whose process gave no answer counts as unlike and as a seam, so the exit
            // code becomes 1.
            ++unlikeEntries;
            ++seamEntries;
            continue;
        }
        const auto found = strings::split(*answers[i], '\n');
        bool isUnlike = false, hasSeam = false;
        for (const std::string& text : found) {
            // "checked " has 8 characters, so "checked 75" adds 75 to the frames.
            if (text.starts_with("checked ")) frames += strings::parseInt(text.substr(8)).value_or(0);
            if (!text.starts_with("unlike ")) continue;
            fmt::print("{}: {}\n", entries[i].name, text.substr(7));
            isUnlike = true;
            hasSeam = hasSeam || strings::contains(text, " seam=");
        }
        // Each flag adds 0 or 1, so an entry counts once however many of its frames were unlike.
        unlikeEntries += isUnlike;
        seamEntries += hasSeam;
    }
    fmt::print("entries={} frames={} unlike_entries={} seam_entries={}\n", entries.size(), frames, unlikeEntries,
               seamEntries);
    // Frames that differ by sampling alone are printed and counted but do not fail the run.
    return seamEntries == 0 ? 0 : 1;
}
