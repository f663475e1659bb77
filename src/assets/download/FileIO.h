#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The device's cache of downloaded images. Names come from tables that can be downloaded themselves, so one that
// would lead out of the cache counts as a missing file.
class FileIO {
public:
    static constexpr int AnyLength = -1;

    static std::filesystem::path SavePath();
    // Where the image is kept, or an empty path for a name that is refused. Makes the image's folder.
    static std::filesystem::path GetPersistentDataPath(const std::string& loadName);
    static void CreateDirectory(const std::filesystem::path& filePath);

    static std::optional<std::string> LoadFile(const std::string& loadName);
    static bool IsHaveFile(const std::string& loadName, int minBytesLen = AnyLength);
    static void DeleteFile(const std::string& loadName);
};
