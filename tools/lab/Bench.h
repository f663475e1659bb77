#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct BenchOptions {
    // One measurement: start, taps, live (the taps on the live features alone), frame, tower, pops, simulation,
    // opponents, idle, played, soak or merges.
    std::string only;
    // With merges, only the run with this many task counters.
    std::optional<int> counters;
    // Only the gallery entries whose names hold one of these, each one's times printed too.
    std::vector<std::string> pops;
    // How long each of those screens goes on once complete, as a slot's reels turn, measuring its frames.
    double popRunSeconds = 0;
    // With pops, each screen's frames from the tap until it is complete and has risen, whole and own, told.
    bool popFrames = false;
    // With those frames, the processor time of each kind of thread in each, and how long they waited for a processor.
    bool popThreads = false;
    // A short run of the measurements that need no display, failing only on counts.
    bool quick = false;
    // Memory over a long play, and nothing else.
    bool soak = false;
    double soakMinutes = 60;
    // Where to keep the busy frame that the bare program draws, to draw it again by hand.
    std::optional<std::filesystem::path> frameFolder;
    // Each measurement this many times, each in a fresh process, telling the median of each figure and its spread.
    int runs = 1;
    // The real game's window, in pixels, at its start and at rest: a phone's size unless given.
    int realWidth = 720;
    int realHeight = 1280;
    // A save that the played measurements (idle on a played board, played, soak) begin on, copied, in place of one
    // that autoplay's player plays for them first.
    std::optional<std::filesystem::path> profile;
};

// Prints one `name=value` a line. Returns the exit code.
int bench(const BenchOptions& options);
