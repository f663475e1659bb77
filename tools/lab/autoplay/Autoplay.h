#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Plays the shipped game from a fresh profile, three visits a day, and fails on anything that goes wrong.
class Autoplay {
public:
    struct Options {
        uint64_t seed = 1;
        int days = 1;
        bool chaos = false;
        // After about one deed in this many, the game is killed at a moment soon after it, and must start again
        // holding exactly what it held then. 0 for none.
        int killEvery = 0;
        // Begins each visit at home, with the live features' screens.
        bool liveFirst = false;
        // Takes every gift offer, generator gift, weekly card and gold pig that shows, as their entries cost no money.
        bool takeOffers = false;
        // Ends each visit after that many deeds, for a short run.
        int mostDeeds = 3000;
        // Goes on with this save instead of a fresh one.
        std::optional<std::filesystem::path> profile;
        // A slower player: looks on for this many seconds after each deed.
        double thinkSeconds = 0;
        // Prints every deed.
        bool trace = false;
        // Prints how many guests stood at the main counter over the first hour of play.
        bool counter = false;
        // Prints what each tag of the game gave and took over the run, by item kind.
        bool paid = false;
        // Where to put a picture of the screen at the end.
        std::optional<std::filesystem::path> picture;
    };

    // Returns the exit code.
    static int run(const Options& options);
};
