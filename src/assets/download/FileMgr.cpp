/*
 * Turns relative names into paths below a folder named after the app version, and reads, writes
 * and moves files there. GetPath checks each name, and the other methods rely on its empty path to
 * recognise a refused one. Reading and writing throw on failure, whereas MoveFile returns false.
 */
#include "assets/download/FileMgr.h"

#include "platform/Host.h"
#include "platform/core/Checked.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"

namespace {

void write(const std::string& s_file, std::string_view data) {
    const std::filesystem::path file = FileMgr::GetPath(s_file);
    if (file.empty() || !Files::write(file, data)) checked::fail("cannot write " + s_file);
}

}  // namespace

// A new app version gets a new folder, so files stored under another version are not found.
std::filesystem::path FileMgr::pathRoot() {
    return Host::dataFolder() / Host::device().appVersion;
}

std::filesystem::path FileMgr::GetPath(const std::string& s_file) {
    return Files::isSafeRelative(s_file) ? pathRoot() / s_file : std::filesystem::path();
}

bool FileMgr::IsExistsByLoc(const std::string& s_file) {
    return Files::size(GetPath(s_file)).has_value();
}

std::string FileMgr::ReadLocal(const std::string& s_file) {
    std::optional<std::string> bytes = Files::read(GetPath(s_file));
    return std::move(checked::require(bytes, s_file));
}

std::string FileMgr::ReadLocalText(const std::string& s_file) {
    constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
    std::string text = ReadLocal(s_file);
    // Only a mark at the very start is dropped: the bytes EF BB BF 7B become the single character
    // "{".
    if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
    return text;
}

void FileMgr::WriteFile(const std::string& s_file, std::string_view data) {
    Log::info("======WriteFile s_file:{}", GetPath(s_file).string());
    write(s_file, data);
}

void FileMgr::WriteText(const std::string& s_file, std::string_view s_body) {
    Log::info("======WriteFile s_file:{} s_msg:{}", GetPath(s_file).string(), s_body);
    write(s_file, s_body);
}

bool FileMgr::MoveFile(const std::string& src, const std::string& dst) {
    // A missing source returns false without a log entry; a refused target or a failed move is
    // logged.
    if (!IsExistsByLoc(src)) return false;
    if (!GetPath(dst).empty() && Files::move(GetPath(src), GetPath(dst))) return true;
    Log::error("MoveFile e:cannot move {} to {}", src, dst);
    return false;
}
