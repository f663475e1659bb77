#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file operations. None throws: a failure is an empty result or false. Writes make the folders they need.
namespace Files {

using Path = std::filesystem::path;

enum class Access { Everyone, OwnerOnly };

bool exists(const Path& path);
std::optional<int64_t> size(const Path& file);
std::optional<std::string> read(const Path& file);

// Replaces the file in one step: whatever happens, it holds either its old bytes or all of the new ones.
bool write(const Path& file, std::string_view bytes, Access access = Access::Everyone);
bool append(const Path& file, std::string_view bytes, Access access = Access::Everyone);

// Both replace a file that is already at the destination.
bool move(const Path& from, const Path& to);
bool copy(const Path& from, const Path& to);

// Both succeed when there was nothing to remove.
bool remove(const Path& file);
bool removeTree(const Path& folder);

bool makeFolders(const Path& folder);

// Whether a name from outside stays below the folder it is joined to: not empty, not absolute, no ".." part.
bool isSafeRelative(std::string_view name);

// A file's bytes, read only, in memory as the system maps them: only the parts that are read take room, and the system
// may drop them again when memory is short. Empty when the file cannot be read.
class Mapped {
public:
    explicit Mapped(const Path& file);
    ~Mapped();
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;

    std::string_view bytes() const { return {static_cast<const char*>(start), length}; }

private:
    void* start = nullptr;
    size_t length = 0;
};

// A new, empty folder that is removed again with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& path() const { return folder; }

private:
    Path folder;
};

}  // namespace Files
