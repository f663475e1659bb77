/*
 * Maps image names to files below one folder, and reads, measures and deletes them there. These
 * operations share GetPersistentDataPath, so even asking whether an accepted name exists makes its
 * folder.
 */
#include "assets/download/FileIO.h"

#include "platform/Host.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

std::filesystem::path FileIO::SavePath() {
    return Host::dataFolder() / "MergeImages";
}

std::filesystem::path FileIO::GetPersistentDataPath(const std::string& loadName) {
    if (!Files::isSafeRelative(loadName)) return {};
    const std::filesystem::path file = SavePath() / loadName;
    CreateDirectory(file);
    return file;
}

void FileIO::CreateDirectory(const std::filesystem::path& filePath) {
    if (filePath.has_parent_path()) Files::makeFolders(filePath.parent_path());
}

std::optional<std::string> FileIO::LoadFile(const std::string& loadName) {
    return Files::read(GetPersistentDataPath(loadName));
}

bool FileIO::IsHaveFile(const std::string& loadName, int minBytesLen) {
    const std::optional<int64_t> length = Files::size(GetPersistentDataPath(loadName));
    // The default of -1 accepts even an empty file, while a minimum of 20 makes a file of 19 bytes
    // count as absent.
    return length && *length >= minBytesLen;
}

void FileIO::DeleteFile(const std::string& loadName) {
    if (IsHaveFile(loadName) && Files::remove(GetPersistentDataPath(loadName))) {
        Log::error("DeleteFile error image: {}", loadName);
    }
}
