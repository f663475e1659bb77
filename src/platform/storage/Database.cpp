/*
 * Wraps one SQLite connection, with errors turned into exceptions. Each statement goes through
 * run, which prepares, binds, steps and finalizes it in one call, and transaction builds on run to
 * group several of them. SQLite's result codes pass through check, except for the rollback, whose
 * result is ignored.
 */
#include "platform/storage/Database.h"

#include <sqlite3.h>

#include "platform/storage/Files.h"

namespace {

int bindValue(sqlite3_stmt* statement, int place, const Database::Value& value) {
    if (const auto* whole = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, place, *whole);
    if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, place, *real);
    const auto& text = std::get<std::string>(value);
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the value must
    // stay alive and unchanged until the statement is finalized. The caller's parameters outlive
    // run, which ensures that.
    return sqlite3_bind_text64(statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Database::Value columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        default:
            // The pointer is null for NULL and for a value of no length, and both become an empty
            // string. The length is asked for after the pointer, as a conversion could change it.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
    }
}

}  // namespace

Database::Database(const std::filesystem::path& file) : fileName(file.string()), connection(nullptr, sqlite3_close) {
    // SQLite gives its side files the rights of the main one, so that is made first.
    const bool isNew = !Files::exists(file);
    if (isNew) Files::append(file, "", Files::Access::OwnerOnly);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is owned before the check,
    // so that the check can read its message and it is closed when the constructor throws.
    connection.reset(opened);
    check(result);
    // An empty file has nothing to lose, so its set-up need not wait for the disk.
    if (isNew) run("PRAGMA synchronous = OFF");
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
}

std::vector<Database::Row> Database::run(const char* sql, const Row& parameters) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(connection.get(), sql, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    int place = 0;
    // SQLite counts places from 1, hence the increment before use.
    for (const Value& parameter : parameters) check(bindValue(prepared, ++place, parameter));

    std::vector<Row> rows;
    int result;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            row.push_back(columnValue(prepared, column));
        }
    }
    // The loop also ends on an error, and rows read before it are then dropped with the exception.
    check(result);
    return rows;
}

void Database::transaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock now, so a busy database is reported before any work is done.
    // It stands outside the try because a BEGIN that fails has nothing to roll back; calls
    // therefore cannot be nested.
    run("BEGIN IMMEDIATE");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // This fails, harmlessly, where SQLite has already rolled back by itself.
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The message is that of the connection's latest call, so a result must be checked before another
// call is made.
void Database::check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    throw Error(fileName + ": " + sqlite3_errmsg(connection.get()),
                result == SQLITE_CORRUPT || result == SQLITE_NOTADB);
}
