#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Json.h"

class DiskWorker;

// Where a stand-in for an outside service writes what it was told, in place of sending it anywhere.
// An entry is {"call": ..., "name": ..., "values": ...}.
class Journal {
public:
    // Keeps its entries in memory, to be looked at.
    Journal();
    // Appends its entries to the file as JSON lines, off the main thread. A full file becomes "<file>.old".
    explicit Journal(std::filesystem::path file, int64_t maxBytes = 1 << 20);
    Journal(Journal&&) noexcept;
    ~Journal();

    void record(const std::string& call, const std::string& name = "");
    void record(const std::string& call, const std::string& name, const Json& values);

    // These see only what is kept in memory.
    std::vector<std::string> names(const std::string& call) const;
    // The values of each entry with that call and name, oldest first.
    std::vector<Json> values(const std::string& call, const std::string& name = "") const;
    const std::vector<std::string>& lines() const { return kept; }
    void clear() { kept.clear(); }

private:
    std::vector<std::string> kept;
    std::filesystem::path file;
    int64_t maxBytes = 0;
    std::unique_ptr<DiskWorker> worker;
};
