/*
 * Keeps one journal of log lines for the whole process and prints those at or above a chosen level
 * to stderr. Logging ends in the write() that takes plain text, which stores, counts and prints
 * under one lock; the readers copy or count under the same lock. It is not recursive, so code that
 * holds it must not log.
 */
#include "platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <algorithm>

#include <deque>
#include <mutex>

namespace {

constexpr size_t linesKept = 4000;

struct Journal {
    std::mutex lock;
    std::deque<Log::Line> lines;
    std::vector<std::string> failures;
    // clear() leaves this count alone, so a `seen` that a caller holds still works afterwards.
    uint64_t written = 0;
    Log::Level printedFrom = Log::Level::Failure;
    spdlog::logger console{"kestrova", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};

    Journal() {
        console.set_pattern("%T.%e %^%L%$ %v");
        console.set_level(spdlog::level::trace);
    }
};

// Never destroyed: static objects may still log while the process ends.
Journal& journal() {
    static auto* const instance = new Journal;
    return *instance;
}

}  // namespace

void Log::write(Level level, std::string_view text) {
    using namespace spdlog::level;
    // Indexed by the number of the Level, so the order must follow that enum: Failure is 4 and
    // prints as critical.
    constexpr level_enum consoleLevels[] = {spdlog::level::debug, spdlog::level::info, warn, err, critical, off};

    Journal& kept = journal();
    const std::scoped_lock lock(kept.lock);
    if (kept.lines.size() == linesKept) kept.lines.pop_front();
    kept.lines.push_back({level, std::string(text)});
    ++kept.written;
    // Once full, this list keeps its first 4000 failures, whereas `lines` drops its oldest.
    if (level == Level::Failure && kept.failures.size() < linesKept) kept.failures.emplace_back(text);
    if (level >= kept.printedFrom) kept.console.log(consoleLevels[static_cast<int>(level)], text);
}

void Log::write(Level level, std::string_view pattern, fmt::format_args arguments) {
    try {
        write(level, fmt::vformat(pattern, arguments));
    } catch (const fmt::format_error&) {
        // A pattern that does not fit its arguments is logged raw, so that a mistaken log call
        // does not throw a format_error into its caller.
        write(level, pattern);
    }
}

void Log::caught(const std::exception& problem) {
    failure("InvokeSafe error: {}", problem.what());
}

void Log::printFrom(Level level) {
    const std::scoped_lock lock(journal().lock);
    journal().printedFrom = level;
}

std::optional<Log::Level> Log::parseLevel(std::string_view name) {
    // A name's place here is its Level number, so the order must match the enum. Case counts:
    // "Info" gives nothing.
    constexpr std::array names{"debug", "info", "warning", "error", "failure", "off"};
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<Level>(found - names.begin());
}

std::vector<Log::Line> Log::recent() {
    const std::scoped_lock lock(journal().lock);
    return {journal().lines.begin(), journal().lines.end()};
}

uint64_t Log::written() {
    const std::scoped_lock lock(journal().lock);
    return journal().written;
}

std::vector<Log::Line> Log::since(uint64_t& seen) {
    const std::scoped_lock lock(journal().lock);
    const auto& kept = journal();
    // With 5000 written and 4000 held, a `seen` of 4990 gives 10 lines and a `seen` of 0 gives
    // 4000. Capping `seen` at `written` keeps the unsigned subtraction from wrapping.
    const uint64_t fresh = std::min<uint64_t>(kept.written - std::min(seen, kept.written), kept.lines.size());
    seen = kept.written;
    return {kept.lines.end() - static_cast<std::ptrdiff_t>(fresh), kept.lines.end()};
}

int Log::count(std::string_view text) {
    const std::scoped_lock lock(journal().lock);
    const auto holdsText = [text](const Line& line) { return line.text.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(journal().lines, holdsText));
}

std::vector<std::string> Log::failures() {
    const std::scoped_lock lock(journal().lock);
    return journal().failures;
}

void Log::clear() {
    const std::scoped_lock lock(journal().lock);
    journal().lines.clear();
    journal().failures.clear();
}
