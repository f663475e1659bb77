#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Pack {

struct LabelledPng {
    std::string label;
    std::string png;
};

// Draws the pictures in rows on one cream sheet, for an artist to look over.
void writeContactSheet(const std::filesystem::path& file, std::vector<LabelledPng> pictures);

}  // namespace Pack
