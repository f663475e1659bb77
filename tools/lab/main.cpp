/*
 * Reads the command line of the development tool and runs the one job it names. Each add function
 * registers a subcommand, ties its options to static variables and leaves a callback that starts
 * the job with them. CLI11 fills the variables and runs the callback inside parse, so the whole
 * job happens during that call in main. The callback leaves its result in exitCode, which main
 * returns unless an exception ended the run first.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "lab/Bench.h"
#include "lab/Drive.h"
#include "lab/FrameVerify.h"
#include "lab/autoplay/Autoplay.h"
#include "lab/check/ContentCheck.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/Strings.h"
#include "platform/device/Profile.h"

namespace {

// Callbacks return nothing to CLI11, so the job's result travels to main through this variable.
int exitCode = 0;

void addDrive(CLI::App& lab) {
    // Static because CLI11 keeps references to the variables and writes to them during parse, when
    // this function has long returned; locals would be gone by then. It also lets the callback use
    // them without capturing anything. The other add functions rely on the same.
    static std::string script;
    static HeadlessGame::Options options;
    CLI::App& command = *lab.add_subcommand("drive", "Play the game by a script");
    command.footer(driveCommands);
    command.add_option("script", script, "A file, or - for standard input")->required();
    command.add_option("--profile", options.profile, "A folder for the save; a temporary one when absent");
    command.add_option("--seed", options.seed, "For everything that is drawn by lot");
    command.callback([] {
        std::ifstream file(script);
        // With - the file's state does not matter, since standard input is read instead. For a
        // real path that cannot be opened, the exception passes out through parse to main, which
        // prints it and returns 1.
        if (script != "-" && !file) throw std::runtime_error("cannot read " + script);
        HeadlessGame game;
        // Set before drive is called, so that the profile and the seed are in place when the
        // script begins.
        game.options = options;
        // The two streams differ in type, and the choice between them is a plain std::istream
        // reference, so nothing is copied and file must live until drive returns.
        exitCode = drive(game, script == "-" ? std::cin : file);
    });
}

void addGallery(CLI::App& lab) {
    static Gallery::Options options;
    CLI::App& command = *lab.add_subcommand("gallery", "Open, check and photograph every screen");
    command.add_option("folder", options.folder, "Where the pictures go")->required();
    command.add_option("--only", options.only, "Only the entries whose names hold one of these");
    command.add_flag("--quick", options.quick, "Only English at 9:16");
    command.add_flag("--no-pictures", options.noPictures, "Only check");
    // The check is part of parsing: --jobs 0 ends in a parse error before the callback can open a
    // screen.
    command.add_option("--jobs", options.jobs, "How many screens to open at once")->check(CLI::PositiveNumber);
    command.callback([] { exitCode = Gallery::run(options); });
}

void addCheckContent(CLI::App& lab) {
    // The default is worked out here, on every start of the tool and whichever subcommand is
    // named; --packed then overwrites it.
    static std::filesystem::path packedFolder = Profile::packedFolder();
    CLI::App& command = *lab.add_subcommand("check-content", "Check the tables, texts, pictures, sounds and templates");
    command.add_option("--packed", packedFolder, "The packed content, if not the program's own");
    command.callback([] { exitCode = checkContent(packedFolder, std::cout); });
}

void addVerifyFrames(CLI::App& lab) {
    static FrameVerifyOptions options;
    CLI::App& command = *lab.add_subcommand(
        "verify-frames", "Hold every frame of each screen's opening and closing to the same frame drawn whole");
    command.add_option("folder", options.folder, "Where the worst frame's pictures of each screen go")->required();
    command.add_option("--only", options.only, "Only the entries whose names hold one of these");
    command.add_flag("--software", options.softwareRenderer, "Draw with the software renderer");
    command.add_option("--jobs", options.jobs, "How many screens to open at once")->check(CLI::PositiveNumber);
    // The options are read only now, when the command line has been taken in full, so their order
    // on it makes no difference.
    command.callback([] { exitCode = verifyFrames(options); });
}

void addBench(CLI::App& lab) {
    static BenchOptions options;
    CLI::App& command = *lab.add_subcommand("bench", "Measure the game's speed and memory; use a release build");
    command.add_option("--only", options.only,
                       "One measurement: start, taps, board-taps, live, frame, tower, pops, simulation, opponents, "
                       "idle, played, soak or merges");
    command.add_option("--counters", options.counters, "With merges, only the run with this many task counters");
    command.add_option("--pops", options.pops,
                       "Only the gallery entries whose names hold one of these, each one timed");
    command.add_flag("--quick", options.quick, "A short run that needs no display, failing only on counts");
    command.add_flag("--soak", options.soak, "Only the memory over a long play");
    command.add_option("--minutes", options.soakMinutes, "How long the soak plays")->check(CLI::PositiveNumber);
    // The folder must exist already when the command line is read, so a mistyped path ends the run
    // before anything is measured.
    command
        .add_option("--profile", options.profile,
                    "Begin the played board's rest, the play and the soak on a copy of this save")
        ->check(CLI::ExistingDirectory);
    command.add_option("--keep-frame", options.frameFolder, "Keep the busy frame here, for kestrova-sdl-replay");
    command
        .add_option("--runs", options.runs,
                    "Each measurement this many times, each in a fresh process: each figure's median and spread")
        ->check(CLI::PositiveNumber);
    // One text fills two fields, so a function takes it apart where the other options are tied to
    // a variable directly.
    command
        .add_option_function<std::string>(
            "--size",
            [](const std::string& text) {
                const auto parts = strings::split(text, 'x');
                // Both numbers are looked at only when the split gives exactly two parts.
                // 1080x1920 gives 1080 and 1920, while 1080 alone or 1x2x3 leaves both empty and
                // is turned down below.
                const auto width = parts.size() == 2 ? strings::parseInt(parts[0]) : std::nullopt;
                const auto height = parts.size() == 2 ? strings::parseInt(parts[1]) : std::nullopt;
                // The tests for a missing number come first, as the later ones read the values.
                // CLI11's own error type is thrown so that main treats a bad size like any other
                // mistake on the command line.
                if (!width || !height || *width <= 0 || *height <= 0)
                    throw CLI::ValidationError("--size", "WIDTHxHEIGHT, such as 1080x1920");
                // Written only once both numbers have passed, so a bad size never leaves one side
                // changed.
                options.realWidth = *width;
                options.realHeight = *height;
            },
            "The real game's window at its start and at rest, in pixels: 720x1280 unless given")
        ->type_name("WxH");
    command
        .add_option("--run", options.popRunSeconds,
                    "With --pops, how long each screen goes on once complete, its frame rate and worst frame told")
        ->check(CLI::PositiveNumber);
    command.add_flag(
        "--frames", options.popFrames,
        "With --pops, each frame of an opening: the whole frame, the game's own work and the processor time, in ms, "
        "and the millions of pixels that it gave the rasteriser to fill");
    // The parser does not tie this flag to --frames: given alone, it is simply set in the options.
    command.add_flag("--threads", options.popThreads,
                     "With --frames, each frame's processor time by thread, in ms, and how long the threads waited for "
                     "a processor that others held: the machine's share of a slow frame, not the game's");
    command.callback([] { exitCode = bench(options); });
}

void addAutoplay(CLI::App& lab) {
    static Autoplay::Options options;
    CLI::App& command = *lab.add_subcommand("autoplay", "Let a tireless player play the whole game");
    command.add_option("--seed", options.seed, "The same seed plays the same game");
    command.add_option("--days", options.days, "Of three visits each");
    command.add_flag("--chaos", options.chaos, "Add stray taps, pauses, restarts, clock jumps and outages");
    command.add_flag("--live-first", options.liveFirst, "Begin each visit with the live features' screens");
    // Zero passes this check, unlike that of --jobs, which asks for at least 1.
    command
        .add_option("--kill-every", options.killEvery,
                    "Kill the game at a moment soon after about one deed in N, and check what the next start holds")
        ->check(CLI::NonNegativeNumber);
    command.add_flag("--take-offers", options.takeOffers, "Take the offers that show, which cost no money here");
    command.add_option("--deeds", options.mostDeeds, "End each visit after that many");
    command.add_flag("--counter", options.counter, "Tell how full the main counter was in the first hour");
    command.add_flag("--paid", options.paid, "Tell what each tag of the game gave and took, by item kind");
    command.add_option("--think", options.thinkSeconds, "Seconds that a slower player looks on after each deed")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--profile", options.profile, "Go on with the save in this folder");
    command.add_flag("--trace", options.trace, "Print every deed");
    command.add_option("--picture", options.picture, "A PNG of the screen at the end");
    command.callback([] { exitCode = Autoplay::run(options); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App lab("Development tools for Kestrova.", "kestrova-lab");
    // Exactly one job a run. Without this, an empty command line would parse, do nothing and
    // return 0 as if a job had gone well.
    lab.require_subcommand(1);
    // All the subcommands must be in place before parse; their order here matters only to the
    // help.
    addDrive(lab);
    addGallery(lab);
    addAutoplay(lab);
    addBench(lab);
    addVerifyFrames(lab);
    addCheckContent(lab);

    try {
        // The chosen job runs in here, so the handlers below catch its exceptions as well as
        // mistakes on the command line.
        lab.parse(argc, argv);
    } catch (const CLI::ParseError& problem) {
        // This handler has to come first, because ParseError is itself a std::exception. CLI11
        // also throws one for --help, and exit prints the fitting text and gives the code to
        // return: 0 for help, another for a mistake.
        return lab.exit(problem);
    } catch (const std::exception& problem) {
        // A job that threw never set exitCode, which is still 0, so the failure is returned as 1
        // directly.
        std::cerr << problem.what() << '\n';
        return 1;
    }
    return exitCode;
}
