/*
 * Turns each recorded call into one line of JSON, which is either kept in memory or handed to a
 * worker that appends it to a file. The lookups parse the kept lines again.
 */
#include "platform/vendors/Journal.h"

#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "platform/storage/DiskWorker.h"
#include "platform/storage/Files.h"

Journal::Journal() = default;

Journal::Journal(std::filesystem::path file, int64_t maxBytes)
    : file(std::move(file)), maxBytes(maxBytes), worker(std::make_unique<DiskWorker>()) {}

Journal::Journal(Journal&&) noexcept = default;

Journal::~Journal() = default;

void Journal::record(const std::string& call, const std::string& name) {
    record(call, name, Json::object());
}

void Journal::record(const std::string& call, const std::string& name, const Json& values) {
    const Json entry{{"call", call}, {"name", name}, {"values", values}};
    // An indent of -1 keeps the entry on one line, and `replace` substitutes invalid UTF-8 where
    // the default would throw.
    std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!worker) return kept.push_back(std::move(line));
    // The task holds its own copies, so it does not depend on this journal staying in place.
    worker->post([file = file, maxBytes = maxBytes, line = std::move(line)] {
        // The size is checked before appending, so the last line may carry a file past the limit.
        // A size that cannot be had counts as 0.
        if (Files::size(file).value_or(0) >= maxBytes) Files::move(file, file.string() + ".old");
        Files::append(file, line + "\n", Files::Access::OwnerOnly);
    });
}

std::vector<std::string> Journal::names(const std::string& call) const {
    std::vector<std::string> found;
    for (const std::string& line : kept) {
        if (const Json entry = Json::parse(line); entry["call"] == call) found.push_back(entry["name"]);
    }
    return found;
}

std::vector<Json> Journal::values(const std::string& call, const std::string& name) const {
    std::vector<Json> found;
    for (const std::string& line : kept) {
        const Json entry = Json::parse(line);
        if (entry["call"] == call && entry["name"] == name) found.push_back(entry["values"]);
    }
    return found;
}
