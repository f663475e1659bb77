/*
 * Finds the folders for data and settings, and holds a lock on the data folder for the Profile's
 * lifetime so that two running games cannot share it.
 */
#include "platform/device/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/storage/Files.h"
#include "platform/storage/Secret.h"

namespace {

Files::Path userFolder(const char* variable, const char* belowHome) {
    if (const char* set = std::getenv(variable); set && *set == '/') return Files::Path(set) / "kestrova";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("HOME is not set; name a folder with --profile");
    return Files::Path(home) / belowHome / "kestrova";
}

}  // namespace

// Members are initialised in declaration order, so data must be declared before settings, which
// reads it when a folder is given.
Profile::Profile(const std::optional<std::filesystem::path>& folder)
    : data(folder ? std::filesystem::absolute(*folder) : userFolder("XDG_DATA_HOME", ".local/share")),
      settings((folder ? data : userFolder("XDG_CONFIG_HOME", ".config")) / "settings.conf") {
    // The folder itself is locked. The system lets go when the process ends, however it ends.
    if (Files::makeFolders(data)) lock = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) throw std::runtime_error("Cannot use the folder " + data.string());
    // LOCK_NB makes a held lock fail at once instead of waiting. The descriptor is closed by hand
    // because a constructor that throws does not run the destructor.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        throw std::runtime_error("The profile " + data.string() + " is in use by another running game");
    }
}

Profile::~Profile() {
    ::close(lock);
}

std::string Profile::deviceId() const {
    return Secret::keptIn(data / "device-id");
}

std::filesystem::path Profile::packedFolder() {
    // The first parent drops the program's name and the second its folder: /opt/game/bin/run leads
    // to /opt/game/share.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "kestrova";
}
