#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// An SQLite file in WAL mode that only its owner can read. One thread may use it at a time.
class Database {
public:
    using Value = std::variant<int64_t, double, std::string>;
    using Row = std::vector<Value>;

    struct Error : std::runtime_error {
        Error(const std::string& message, bool damaged) : std::runtime_error(message), damaged(damaged) {}
        // The file's contents are at fault, rather than the disk or the statement.
        bool damaged;
    };

    explicit Database(const std::filesystem::path& file);

    // Runs one statement with its "?" places filled, and returns the rows it gives. NULL reads as an empty text.
    std::vector<Row> run(const char* sql, const Row& parameters = {});

    // Stores everything that `work` does or, if it throws, nothing.
    void transaction(const std::function<void()>& work);

private:
    void check(int result) const;

    std::string fileName;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};
