/*
 * Streams bytes into a temporary file and gathers every failure in one flag, so a caller may
 * append without checking and learn the outcome from close or moveTo.
 */
#include "assets/download/PartialFile.h"

#include "platform/storage/Files.h"

PartialFile::PartialFile(std::filesystem::path path) : file(std::move(path)) {
    Files::makeFolders(file.parent_path());
    stream = std::fopen(file.c_str(), "wbe");
    intact = stream != nullptr;
}

PartialFile::~PartialFile() {
    close();
    if (!file.empty()) Files::remove(file);
}

void PartialFile::append(std::string_view fragment) {
    if (!stream || std::fwrite(fragment.data(), 1, fragment.size(), stream) != fragment.size()) intact = false;
    length += fragment.size();
}

bool PartialFile::close() {
    // The exchange clears the pointer, so the destructor's close after an earlier one does not
    // close the stream twice.
    if (stream && std::fclose(std::exchange(stream, nullptr)) != 0) intact = false;
    return intact;
}

bool PartialFile::moveTo(const std::filesystem::path& target) {
    if (!close() || !Files::move(file, target)) return false;
    // An empty path tells the destructor that there is nothing left to remove.
    file.clear();
    return true;
}
