/*
 * Turns configured texts into numbers, dates and colours, writes numbers and times in short forms,
 * and draws random picks. A bad number or date is logged and answered with a fallback instead of
 * an exception. Date ranges share one path: `rangeDate` asks the cache behind `readRange` first,
 * and both `getTimestamp` and `IsValidTime` catch what it throws. `drawByWeight` takes its
 * generator from the caller, so that other helpers can draw from their own.
 */
#include "framework/utils/GUtils.h"

#include <numeric>
#include <unordered_map>

#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "platform/core/Format.h"
#include "platform/core/PerRun.h"
#include "platform/core/Strings.h"

namespace GUtils {
namespace {

constexpr int minute = 60;
constexpr int hour = 60 * minute;
constexpr int day = GTimeUtils::DayTotalSecond;

// The `try` surrounds the whole loop, so the first part that `parse` throws on ends it and the
// numbers before it are kept: "1,2,x,4" gives 1 and 2.
template <class Number>
std::vector<Number> leadingNumbers(std::string_view text, char separator, Number (*parse)(std::string_view)) {
    std::vector<Number> numbers;
    try {
        for (const auto& part : SplitStringToStringList(text, separator)) numbers.push_back(parse(part));
    } catch (const std::exception& problem) {
        Log::error("error string: {} e: {}", text, problem.what());
    }
    return numbers;
}

// The ranges of dates read so far, each by its text, of those whose both ends are dates. The tables ask for the same
// ones again and again, on every red dot and every opening of the activities' list, and a table of periods holds
// hundreds, read one after another until the one open today.
struct TextHash {
    using is_transparent = void;
    // Together with `is_transparent` and `std::equal_to<>` this lets `find` take a view, so a
    // range already known is looked up without building a string.
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
struct ReadRanges {
    std::unordered_map<std::string, GTimeUtils::Range<DateTime>, TextHash, std::equal_to<>> ranges;
};
PerRun<ReadRanges> readRanges;

// Null unless both ends are dates, and such a failure is not stored, so the text is split again
// next time. The pointer stays good while the map grows, as its nodes do not move.
const GTimeUtils::Range<DateTime>* readRange(std::string_view range) {
    auto& known = readRanges->ranges;
    if (const auto found = known.find(range); found != known.end()) return &found->second;
    const auto dates = SplitStringToStringList(range, '-');
    if (dates.size() < 2) return nullptr;
    const auto start = DateTimeExtend::TryToDateTime(dates[0]);
    const auto end = DateTimeExtend::TryToDateTime(dates[1]);
    if (!start || !end) return nullptr;
    return &known.emplace(std::string(range), GTimeUtils::Range<DateTime>{*start, *end}).first->second;
}

// Throws when the range lacks that end.
DateTime rangeDate(std::string_view range, bool isEnd) {
    if (const GTimeUtils::Range<DateTime>* read = readRange(range)) return isEnd ? read->end : read->start;
    // Reached only when the pair could not be read whole. The end asked for may still be a date,
    // so it is converted alone and the other one is not looked at.
    const auto dates = SplitStringToStringList(range, '-');
    if (dates.size() < 2) checked::fail(fmt::format("\"{}\" is not a range of two dates", range));
    return DateTimeExtend::ToDateTime(dates[isEnd ? 1 : 0]);
}

}  // namespace

int drawByWeight(std::span<const int> weights, Random& random) {
    int64_t total = 0;
    // Summed in 64 bits, as a few large weights would overflow an int. Negative weights count as
    // 0.
    for (const int weight : weights) total += std::max(weight, 0);
    // Covers an empty list too, which the loop below could not index.
    if (total == 0) return 0;

    int draw = random.range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    // Walks down the weights until the draw falls inside one. With 3, 0 and 2 the draw is 0 to 4:
    // a 3 uses up the first weight, passes the 0 and lands on index 2.
    int index = 0;
    while (draw >= weights[index]) draw -= std::max(weights[index++], 0);
    return index;
}

int getWeightRandomIndex(const std::vector<int>& weights) {
    return weights.size() < 2 ? 0 : drawByWeight(weights, Random::shared());
}

std::vector<int> randomIndices(int size, int randomCount) {
    if (randomCount > size) {
        Log::error("需要随机的个数比List 还要多 ListCount : {0}  随机个数 ： {1} ", size, randomCount);
        return {};
    }
    std::vector<int> left(size), picks;
    std::iota(left.begin(), left.end(), 0);
    while (std::ssize(picks) < randomCount) {
        const auto pick = left.begin() + Random::shared().range(0, static_cast<int>(left.size()));
        // The value is copied before the erase, which invalidates the iterator. Erasing it from
        // `left` is what keeps the picks distinct.
        picks.push_back(*pick);
        left.erase(pick);
    }
    return picks;
}

std::vector<int> strSplit2Int(std::string_view str, char c) {
    const auto parts = SplitStringToStringList(str, c);
    // All slots exist before parsing, so "1,x,3" gives 1, 0, 0, where `SplitStringToIntList` would
    // give only 1.
    std::vector<int> numbers(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto number = strings::parseInt(parts[i]);
        if (!number) {
            Log::error("[strSplit2Int] invalid str:{}", str);
            break;
        }
        numbers[i] = *number;
    }
    return numbers;
}

std::vector<int> SplitStringToIntList(std::string_view sourceString, char splitChar) {
    return leadingNumbers(sourceString, splitChar, strings::toInt);
}

std::vector<float> SplitStringToFloatList(std::string_view sourceString, char splitChar) {
    return leadingNumbers(sourceString, splitChar, strings::toFloat);
}

std::vector<std::string> SplitStringToStringList(std::string_view sourceString, char splitChar) {
    if (sourceString.empty()) return {};
    return strings::split(sourceString, splitChar);
}

std::vector<std::string> SplitStringToStringList(std::string_view sourceString, std::string_view splitString) {
    std::vector<std::string> parts;
    for (size_t start = 0; start < sourceString.size();) {
        // An empty separator would be found at `start` itself and the loop would never advance, so
        // it counts as not found and the whole text becomes one part.
        const size_t found = splitString.empty() ? std::string_view::npos : sourceString.find(splitString, start);
        const size_t end = std::min(found, sourceString.size());
        if (end > start) parts.emplace_back(sourceString.substr(start, end - start));
        start = end + splitString.size();
    }
    return parts;
}

std::string SetNumberValueUnit(int64_t value) {
    constexpr int firstShortened = 10'000;
    if (value < firstShortened) return fmt::to_string(value);
    // 12345 becomes 12.345 and reads "12.3k". Negative values never get here and are written in
    // full.
    return formatNumber(static_cast<double>(value) / 1000, "f1") + "k";
}

std::string GetSpeedTime(int64_t second) {
    // The comparisons are strict, so a full unit is still written in the smaller one: 3600 is
    // "60m", while 5400 is "1.5h".
    if (second > day) return formatNumber(static_cast<double>(second) / day, "0.#") + "d";
    if (second > hour) return formatNumber(static_cast<double>(second) / hour, "0.#") + "h";
    if (second > minute) return fmt::format("{}m", second / minute);
    return fmt::format("{}s", second);
}

std::string GetFormatTime(int64_t second, bool showHour0) {
    if (second >= 2 * day) return fmt::format("{}d ", second / day);
    // A time already over reads as zero rather than with minus signs. 3725 seconds then give
    // "01:02:05".
    second = std::max<int64_t>(second, 0);
    const std::string withinHour = fmt::format("{:02}:{:02}", second % hour / minute, second % minute);
    return second >= hour || showHour0 ? fmt::format("{:02}:{}", second / hour, withinHour) : withinHour;
}

int64_t getTimestamp(std::string_view openTimeStr, bool isEnd) {
    try {
        // The end's date stands for its midnight, so a day is added to take in the whole last day.
        // A range that cannot be read gives the current time for either end.
        return rangeDate(openTimeStr, isEnd).stamp() + (isEnd ? day : 0);
    } catch (const std::exception& problem) {
        Log::info("BattleAreaUtils getTimestamp error:{}", problem.what());
        return GTimeServer::GetLocalTimeStamp();
    }
}

bool IsValidTime(std::string_view openTimeStr) {
    if (openTimeStr.empty()) return false;
    try {
        // Both ends are needed here: one bad end throws and makes the range invalid, even though
        // `getTimestamp` could still answer for the other.
        const GTimeUtils::Range<DateTime> range{rangeDate(openTimeStr, false), rangeDate(openTimeStr, true)};
        return range.contains(GTimeServer::Today());
    } catch (const std::exception& problem) {
        Log::info(" check giftCfg validTime erro:{}", problem.what());
        return false;
    }
}

bool CheckNumberBetween(int64_t sourceNum, int num1, int num2, bool lowerInclusive, bool upperInclusive) {
    // Replaced before sorting, so -1 becomes the upper bound from either position: -1 and 10 mean
    // from 10 up.
    const auto bound = [](int number) { return number == -1 ? INT32_MAX : number; };
    // The braces pick the overload that returns values; the one with two arguments would return
    // references to temporaries.
    const auto [lower, upper] = std::minmax({bound(num1), bound(num2)});
    return (lowerInclusive ? sourceNum >= lower : sourceNum > lower) &&
           (upperInclusive ? sourceNum <= upper : sourceNum < upper);
}

std::string ColorToHex(const Color& color) {
    // Clamped so that each channel fits two digits; 0.5 gives 127.5, rounded to 128 and written
    // "80".
    const auto byte = [](float channel) { return std::lrint(std::clamp(channel, 0.f, 1.f) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Color HexToColor(std::string_view hex) {
    if (hex.size() < 6) return {};
    // Only 6 or 8 digits are passed on: a seventh is dropped, and so is everything after the
    // eighth.
    const auto color = Color::parse(fmt::format("#{}", hex.substr(0, hex.size() >= 8 ? 8 : 6)));
    if (!color) Log::error("\"{}\" is not a colour", hex);
    return color.value_or(Color{});
}

}  // namespace GUtils
