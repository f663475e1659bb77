#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct FrameVerifyOptions {
    // Where the pictures of each entry's worst frame go, kept and whole.
    std::filesystem::path folder;
    // Only the gallery entries whose names hold one of these.
    std::vector<std::string> only;
    bool softwareRenderer = false;
    int jobs = 2;
};

// Opens each gallery entry's screen in the game, lets it rise and rest, then closes its dialogs one by one, holding
// every frame drawn meanwhile to the same list drawn whole. Prints each frame that is unlike, as a seam or as the
// software renderer's own sampling. Returns the exit code: 1 when any frame had a seam.
int verifyFrames(const FrameVerifyOptions& options);
