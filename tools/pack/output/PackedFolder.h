#pragma once

#include <filesystem>

#include "pack/output/Package.h"

namespace Pack {

// The folder that the packer fills, and the note of what it was last filled from.
class PackedFolder {
public:
    PackedFolder(std::filesystem::path folder, const std::filesystem::path& contentFolder);

    // Whether neither a source nor the packer has changed since the last pack without errors.
    bool isCurrent() const;
    // Writes the files that differ and removes those that are no longer made.
    void replaceWith(const Files& files) const;
    void markCurrent() const;

private:
    void removeStale(const Files& files) const;

    std::filesystem::path folder;
    std::filesystem::path stampFile;
    std::string stamp;
};

}  // namespace Pack
