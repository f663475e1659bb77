#pragma once

#include <fmt/format.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The developer's log. The latest lines are always kept in memory, whatever is printed. Any thread may write.
// A lone text is written as it stands; with arguments it is a fmt pattern.
class Log {
public:
    // `Error` is for lines that the game expects now and then; `Failure` says that something broke.
    enum class Level { Debug, Info, Warning, Error, Failure, Off };

    struct Line {
        Level level;
        std::string text;
    };

    static void debug(std::string_view text) { write(Level::Debug, text); }
    static void info(std::string_view text) { write(Level::Info, text); }
    static void warning(std::string_view text) { write(Level::Warning, text); }
    static void error(std::string_view text) { write(Level::Error, text); }
    static void failure(std::string_view text) { write(Level::Failure, text); }

    static void debug(std::string_view pattern, const auto& first, const auto&... rest) {
        write(Level::Debug, pattern, fmt::make_format_args(first, rest...));
    }
    static void info(std::string_view pattern, const auto& first, const auto&... rest) {
        write(Level::Info, pattern, fmt::make_format_args(first, rest...));
    }
    static void warning(std::string_view pattern, const auto& first, const auto&... rest) {
        write(Level::Warning, pattern, fmt::make_format_args(first, rest...));
    }
    static void error(std::string_view pattern, const auto& first, const auto&... rest) {
        write(Level::Error, pattern, fmt::make_format_args(first, rest...));
    }
    static void failure(std::string_view pattern, const auto& first, const auto&... rest) {
        write(Level::Failure, pattern, fmt::make_format_args(first, rest...));
    }

    // Reports an exception that was stopped at the edge of a callback.
    static void caught(const std::exception& problem);
    static void write(Level level, std::string_view text);

    // Lines below this level are not printed. Only failures are at first.
    static void printFrom(Level level);
    static std::optional<Level> parseLevel(std::string_view name);

    static std::vector<Line> recent();
    // How many lines have been written since the process began.
    static uint64_t written();
    // Those of the recent lines that came after the first `seen` written, oldest first; `seen` becomes the count
    // of lines written so far.
    static std::vector<Line> since(uint64_t& seen);
    // How many of the recent lines hold the text.
    static int count(std::string_view text);
    // Failures are kept apart, so that chatter cannot push them out.
    static std::vector<std::string> failures();
    static void clear();

private:
    static void write(Level level, std::string_view pattern, fmt::format_args arguments);
};

// Runs the work, logging an exception instead of letting it pass. Returns whether it ran to its end.
bool guarded(auto&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& problem) {
        Log::caught(problem);
        return false;
    }
}
