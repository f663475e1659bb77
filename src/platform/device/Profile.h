#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where one player's save and settings lie. Only one running game can hold a profile.
class Profile {
public:
    // Everything goes in `folder`; without one, under XDG_DATA_HOME and XDG_CONFIG_HOME.
    // Throws, having changed nothing, when the profile is in use.
    explicit Profile(const std::optional<std::filesystem::path>& folder);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::filesystem::path& dataFolder() const { return data; }
    const std::filesystem::path& settingsFile() const { return settings; }

    // This install's id, made at the first call.
    std::string deviceId() const;

    // The packed content that belongs to the running program.
    static std::filesystem::path packedFolder();

private:
    std::filesystem::path data;
    std::filesystem::path settings;
    int lock = -1;
};
