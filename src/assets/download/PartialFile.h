#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/core/Ref.h"

// The temporary file that a download streams into. Unless it is moved into place, it goes with this object.
class PartialFile : public Object {
public:
    // Empties a file left by an interrupted run.
    explicit PartialFile(std::filesystem::path file);
    PartialFile(const PartialFile&) = delete;
    ~PartialFile() override;

    void append(std::string_view fragment);
    bool empty() const { return length == 0; }
    const std::filesystem::path& path() const { return file; }

    // Ends the writing, and tells whether every byte reached the file.
    bool close();
    // Replaces the target, unless a byte was lost.
    bool moveTo(const std::filesystem::path& target);

private:
    std::filesystem::path file;
    std::FILE* stream = nullptr;
    size_t length = 0;
    bool intact = false;
};
