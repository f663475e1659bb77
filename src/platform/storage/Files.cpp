/*
 * Builds whole-file operations on POSIX calls and std::filesystem, and reports failure through
 * return values. OpenFile holds a descriptor for the length of one operation. Replacing a file
 * goes through a draft that is synced and then renamed over the target, and copy uses that same
 * path. Functions that create something make the parent folders first.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace Files {
namespace {

// Owns a descriptor. A failed open is not reported at once: the descriptor is then negative, and
// write, fill and map each give their failure result.
class OpenFile {
public:
    // The access matters only when the call creates the file; one that exists keeps its rights.
    // The process's umask may take further rights away.
    OpenFile(const Path& file, int flags, Access access = Access::Everyone)
        : descriptor(::open(file.c_str(), flags | O_CLOEXEC, access == Access::OwnerOnly ? 0600 : 0666)) {}
    ~OpenFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The system may take only part of the bytes, so the rest is offered again until none is left.
    // A call interrupted by a signal is repeated.
    bool write(std::string_view bytes) const {
        if (descriptor < 0) return false;
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    // Reads until the string is full, so the caller sets its size first. Reaching the end early,
    // as when the file has shrunk meanwhile, counts as failure.
    bool fill(std::string& bytes) const {
        if (descriptor < 0) return false;
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (count == 0 || (count < 0 && errno != EINTR)) return false;
            if (count > 0) done += static_cast<size_t>(count);
        }
        return true;
    }

    bool sync() const { return ::fdatasync(descriptor) == 0; }

    // The whole file, mapped; null when it is empty or cannot be mapped.
    std::pair<void*, size_t> map() const {
        struct stat status {};
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || status.st_size <= 0) return {nullptr, 0};
        const auto length = static_cast<size_t>(status.st_size);
        void* const start = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, descriptor, 0);
        return start == MAP_FAILED ? std::pair<void*, size_t>{nullptr, 0} : std::pair{start, length};
    }

private:
    int descriptor;
};

bool makeParent(const Path& file) {
    return !file.has_parent_path() || makeFolders(file.parent_path());
}

// A name beside the file that no other thread or process is writing.
Path draftOf(const Path& file) {
    // The process id tells processes apart and the counter tells calls apart: the first draft of
    // "a.txt" in process 70 is "a.txt.70-0.new". Being in the same folder, it can be renamed
    // without crossing file systems.
    static std::atomic<unsigned> drafts;
    return file.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(drafts++) + ".new";
}

}  // namespace

bool exists(const Path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<int64_t> size(const Path& file) {
    std::error_code error;
    const auto bytes = fs::file_size(file, error);
    if (error) return std::nullopt;
    return static_cast<int64_t>(bytes);
}

// An empty file gives an empty string, and only a failure gives no value. Bytes added after the
// size was taken are left out.
std::optional<std::string> read(const Path& file) {
    const auto length = size(file);
    if (!length) return std::nullopt;
    std::string bytes(static_cast<size_t>(*length), '\0');
    if (!OpenFile(file, O_RDONLY).fill(bytes)) return std::nullopt;
    return bytes;
}

Mapped::Mapped(const Path& file) {
    // The descriptor closes at the end of this statement; a mapping stays valid without it.
    std::tie(start, length) = OpenFile(file, O_RDONLY).map();
}

Mapped::~Mapped() {
    if (start) ::munmap(start, length);
}

bool write(const Path& file, std::string_view bytes, Access access) {
    if (!makeParent(file)) return false;
    const Path draft = draftOf(file);
    const OpenFile out(draft, O_WRONLY | O_CREAT | O_TRUNC, access);
    // The order matters: the bytes must be on the disk before the new name points to them, or a
    // power cut could leave a named file without its contents. When any step fails, the target is
    // untouched and the draft is removed.
    if (out.write(bytes) && out.sync() && Files::move(draft, file)) return true;
    Files::remove(draft);
    return false;
}

// Works on the file itself, without a draft, so a failure can leave part of the bytes behind. With
// no bytes it merely creates the file.
bool append(const Path& file, std::string_view bytes, Access access) {
    return makeParent(file) && OpenFile(file, O_WRONLY | O_CREAT | O_APPEND, access).write(bytes);
}

bool move(const Path& from, const Path& to) {
    return makeParent(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

// Holds the whole file in memory, and the copy is created with the default access, whatever the
// rights of the source.
bool copy(const Path& from, const Path& to) {
    const auto bytes = read(from);
    return bytes && write(to, *bytes);
}

bool remove(const Path& file) {
    std::error_code error;
    fs::remove(file, error);
    return !error;
}

bool removeTree(const Path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return !error;
}

bool makeFolders(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return !error;
}

bool isSafeRelative(std::string_view name) {
    // The length is given because the second character is a zero, at which a plain literal would
    // end.
    constexpr std::string_view forbidden("\\\0", 2);
    if (name.empty() || name.front() == '/' || name.find_first_of(forbidden) != name.npos) return false;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes.
    for (const Path& part : Path(name)) {
        if (part == "..") return false;
    }
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "kestrova-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so afterwards the pattern holds the real
    // name.
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    folder = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    removeTree(folder);
}

}  // namespace Files
