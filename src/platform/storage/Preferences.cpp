/*
 * Keeps all preferences in memory and copies changes to an SQLite table in the background. Getters
 * and setters use `values`; `changes` collects the keys altered since the last commit. A commit
 * hands these to Disk, whose worker thread writes them in one transaction and keeps them if that
 * fails. After loading, the main thread leaves the database to the worker and learns the outcome
 * through the atomic `failing`.
 */
#include "platform/storage/Preferences.h"

#include <atomic>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/Database.h"
#include "platform/storage/DiskWorker.h"
#include "platform/storage/Files.h"

namespace {

// Counted in commits, not in time: at one commit per frame and 60 frames a second, this is two
// seconds.
constexpr int commitsBetweenRetries = 120;

// Moves a store and its side files to a name that nothing has yet.
Files::Path moveAside(const Files::Path& file) {
    std::string target;
    int number = 0;
    do {
        target = fmt::format("{}.damaged-{}", file.string(), ++number);
    } while (Files::exists(target));

    // The endings go after the new name, as in "x.damaged-1-wal", so that SQLite still finds the
    // side files beside their store. The main file goes last: until it has moved, its new name
    // counts as free, and an interrupted move can take the same number again.
    for (const char* ending : {"-wal", "-shm", ""}) {
        const Files::Path part = file.string() + ending;
        if (Files::exists(part) && !Files::move(part, target + ending)) {
            throw std::runtime_error(fmt::format("The save {} cannot be read or moved aside", file.string()));
        }
    }
    return target;
}

}  // namespace

// The database is used by the opening thread until readAll returns, and from then on only inside
// the worker's jobs. `unwritten` belongs to those jobs too, so neither needs a lock.
class Preferences::Disk {
public:
    explicit Disk(const Files::Path& file) : database(file) {
        // The value column has no type, so SQLite keeps integers, reals and texts as they were
        // bound, and each reads back as the type it was set with.
        database.run("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    }

    std::map<std::string, Value, std::less<>> readAll() {
        std::map<std::string, Value, std::less<>> all;
        for (auto& row : database.run("SELECT CAST(key AS TEXT), value FROM preferences")) {
            all.emplace(std::get<std::string>(row[0]), fromColumn(std::move(row[1])));
        }
        return all;
    }

    // merge skips keys that `newer` already holds, so the later value wins: with 5 left unwritten
    // for a key and 7 arriving, 7 is stored.
    void write(Changes newer) {
        worker.post([this, newer = std::move(newer)]() mutable {
            // What an earlier write left behind goes with this one, so that the file never skips a frame.
            newer.merge(unwritten);
            unwritten = std::move(newer);
            writeUnwritten();
        });
    }

    void wait() { worker.waitUntilIdle(); }

    std::atomic<bool> failing = false;

private:
    static Value fromColumn(Database::Value column) {
        if (const auto* whole = std::get_if<int64_t>(&column)) return static_cast<int>(*whole);
        if (const auto* real = std::get_if<double>(&column)) return static_cast<float>(*real);
        return std::get<std::string>(std::move(column));
    }

    static Database::Value toColumn(const Value& value) {
        if (const auto* whole = std::get_if<int>(&value)) return int64_t{*whole};
        if (const auto* real = std::get_if<float>(&value)) return double{*real};
        return std::get<std::string>(value);
    }

    // Clears the changes only after the commit has succeeded. A failure leaves them for the next
    // write, and the exchange logs only the first of a row of failures.
    void writeUnwritten() {
        try {
            database.transaction([this] {
                for (const auto& [key, value] : unwritten) {
                    if (value) {
                        database.run("INSERT OR REPLACE INTO preferences VALUES (?, ?)", {key, toColumn(*value)});
                    } else {
                        database.run("DELETE FROM preferences WHERE key = ?", {key});
                    }
                }
            });
            unwritten.clear();
            failing = false;
        } catch (const Database::Error& error) {
            if (!failing.exchange(true)) Log::failure("The save cannot be written, and is retried: {}", error.what());
        }
    }

    Database database;
    Changes unwritten;
    // Declared last, so it is destroyed first: its destructor finishes the queued jobs while the
    // database and `unwritten` still exist.
    DiskWorker worker;
};

Preferences::Preferences(const std::filesystem::path& file) {
    try {
        open(file);
    } catch (const Database::Error& error) {
        // A full or busy disk says nothing against the save itself.
        if (!error.damaged) throw;
        // When reading failed after a successful open, the connection is still there, and it must
        // be closed before its files are moved.
        disk.reset();
        movedAside = moveAside(file);
        Log::failure("The save cannot be read ({}) and was moved to {}", error.what(), movedAside->string());
        open(file);
    }
}

Preferences::~Preferences() {
    flush();
}

void Preferences::open(const std::filesystem::path& file) {
    disk = std::make_unique<Disk>(file);
    values = disk->readAll();
}

template <class T>
const T* Preferences::find(std::string_view key) const {
    const auto entry = values.find(key);
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const auto* value = find<int>(key);
    return value ? *value : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const auto* value = find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}

void Preferences::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

void Preferences::set(std::string_view key, Value value) {
    const auto [entry, isNew] = values.try_emplace(std::string(key));
    // A new entry starts as the integer 0, so without the isNew test, setting a new key to 0 would
    // look like no change and never reach the disk. The comparison includes the type: 1 and 1.0
    // differ.
    if (!isNew && entry->second == value) return;
    entry->second = value;
    changes[entry->first] = std::move(value);
}

bool Preferences::has(std::string_view key) const {
    return values.contains(key);
}

void Preferences::remove(std::string_view key) {
    const auto entry = values.find(key);
    if (entry == values.end()) return;
    // Recorded before the erase, which destroys the key that is copied here.
    changes[entry->first] = std::nullopt;
    values.erase(entry);
}

std::vector<std::string> Preferences::keysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys are sorted, so those sharing a prefix lie together, and the walk stops at the first
    // that lacks it.
    for (auto entry = values.lower_bound(prefix); entry != values.end() && entry->first.starts_with(prefix); ++entry) {
        keys.push_back(entry->first);
    }
    return keys;
}

void Preferences::commit() {
    // The counter moves only while writes fail. A retry may pass on an empty set, since the worker
    // adds what it still holds.
    const bool retryDue = disk->failing && ++commitsSinceWrite >= commitsBetweenRetries;
    if (changes.empty() && !retryDue) return;
    commitsSinceWrite = 0;
    disk->write(std::exchange(changes, {}));
}

// Writes even when nothing changed, which also retries earlier failures. After the wait, `failing`
// tells the outcome of this very write.
bool Preferences::flush() {
    disk->write(std::exchange(changes, {}));
    disk->wait();
    return !disk->failing;
}

bool Preferences::isFailing() const {
    return disk->failing;
}
