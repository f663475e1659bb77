/*
 * Brings the output folder in line with a set of files and records in a stamp file what it was
 * made from. The stamp is computed once, on construction. replaceWith deletes the stamp file
 * before it changes anything and markCurrent writes it back, so a run that breaks off in between
 * leaves a folder that does not count as current.
 */
#include "pack/output/PackedFolder.h"

#include <set>

#include "pack/source/Bytes.h"

namespace Pack {

namespace fs = std::filesystem;

namespace {

// The set is sorted, so the stamp does not depend on the order in which the file system lists
// entries. A missing folder counts as empty.
std::set<fs::path> filesUnder(const fs::path& folder) {
    std::set<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path());
    }
    return files;
}

std::string stampOf(const fs::path& contentFolder) {
    std::set<fs::path> inputs = filesUnder(contentFolder);
    inputs.insert("/proc/self/exe");
    std::string listing;
    for (const fs::path& file : inputs) {
        listing += fmt::format("{} {} {}\n", file.string(), fs::file_size(file),
                               fs::last_write_time(file).time_since_epoch().count());
    }
    return md5(listing);
}

bool holds(const fs::path& file, const std::string& bytes) {
    std::error_code absent;
    // For a missing file file_size gives the largest possible value, which matches no string, so
    // readFile is not called.
    return fs::file_size(file, absent) == bytes.size() && readFile(file) == bytes;
}

}  // namespace

PackedFolder::PackedFolder(fs::path folder, const fs::path& contentFolder)
    : folder(folder), stampFile(folder / "packed.stamp"), stamp(stampOf(contentFolder)) {}

bool PackedFolder::isCurrent() const {
    return holds(stampFile, stamp);
}

void PackedFolder::markCurrent() const {
    writeFile(stampFile, stamp);
}

void PackedFolder::replaceWith(const Files& files) const {
    fs::remove(stampFile);
    for (const auto& [path, bytes] : files) {
        if (!holds(folder / path, bytes)) writeFile(folder / path, bytes);
    }
    removeStale(files);
}

void PackedFolder::removeStale(const Files& files) const {
    // Only the packer's own folders are swept, wherever it is told to write.
    for (const char* store : {"resources", "bundles", "catalogue", "server"}) {
        for (const fs::path& file : filesUnder(folder / store)) {
            // Keys are relative to the output folder: "out/server/images/a.png" is looked up as
            // "server/images/a.png".
            if (!files.contains(file.lexically_relative(folder))) fs::remove(file);
        }
    }
}

}  // namespace Pack
