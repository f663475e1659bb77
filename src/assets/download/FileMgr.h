#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The folder of this app version, whose files take the place of packaged ones. A name that would lead out of it
// counts as a missing file.
class FileMgr {
public:
    static std::filesystem::path pathRoot();
    // An empty path for a name that is refused.
    static std::filesystem::path GetPath(const std::string& s_file);
    static bool IsExistsByLoc(const std::string& s_file);

    // These throw when the file system fails.
    static std::string ReadLocal(const std::string& s_file);
    static std::string ReadLocalText(const std::string& s_file);
    static void WriteFile(const std::string& s_file, std::string_view data);
    static void WriteText(const std::string& s_file, std::string_view s_body);

    static bool MoveFile(const std::string& src, const std::string& dst);
};
