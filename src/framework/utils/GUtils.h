#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Random.h"

// A record that can be drawn by weight. Any class with such a `GetWeight` will do; deriving only says so.
class IRandomWeight {
public:
    virtual int GetWeight() const = 0;

protected:
    ~IRandomWeight() = default;
};

// The toolbox for random picks, configured texts and short formats. Countdowns and host objects: GUtilsScene.h.
namespace GUtils {

// The index that a draw from `random` picks; 0 when no weight is positive.
int drawByWeight(std::span<const int> weights, Random& random);
// 0, without a draw, for fewer than two weights.
int getWeightRandomIndex(const std::vector<int>& weights);

// Picks one of the records (or pointers to them) whose index is not ignored; an empty one, and -1, when none is left.
template <class T>
T RandomListByWeight(const std::vector<T>& sourceList, const std::vector<int>& ignoreIndexList, int& hitIndex) {
    std::vector<int> kept, weights;
    for (int i = 0; i < std::ssize(sourceList); ++i) {
        if (std::ranges::count(ignoreIndexList, i) > 0) continue;
        kept.push_back(i);
        if constexpr (requires { sourceList[i]->GetWeight(); }) {
            weights.push_back(sourceList[i]->GetWeight());
        } else {
            weights.push_back(sourceList[i].GetWeight());
        }
    }
    hitIndex = kept.empty() ? -1 : kept[drawByWeight(weights, Random::shared())];
    return kept.empty() ? T{} : sourceList[hitIndex];
}

// Distinct indices below `size` in random order. Asking for more than there are is logged and gives none.
std::vector<int> randomIndices(int size, int randomCount);

template <class T>
std::vector<T> RandomListByCount(const std::vector<T>& list, int randomCount) {
    std::vector<T> picks;
    for (const int index : randomIndices(static_cast<int>(list.size()), randomCount)) picks.push_back(list[index]);
    return picks;
}

// Throws for an empty map.
auto RandomDictKey(const auto& map) {
    if (map.empty()) checked::fail("a random key of an empty map was asked for");
    return std::next(map.begin(), Random::shared().range(0, static_cast<int>(map.size())))->first;
}

// Every splitter gives an empty list for an empty text, and logs a part that is not a number.

// One slot for each part; from the first bad part on they stay 0.
std::vector<int> strSplit2Int(std::string_view str, char c);
// The numbers before the first bad part.
std::vector<int> SplitStringToIntList(std::string_view sourceString, char splitChar);
std::vector<float> SplitStringToFloatList(std::string_view sourceString, char splitChar);
// Keeps empty parts.
std::vector<std::string> SplitStringToStringList(std::string_view sourceString, char splitChar);
// Drops empty parts.
std::vector<std::string> SplitStringToStringList(std::string_view sourceString, std::string_view splitString);

// "9999", "12.3k".
std::string SetNumberValueUnit(int64_t value);
// "60s", "60m", "1.5h", "2.5d".
std::string GetSpeedTime(int64_t second);
// "00:59", "47:59:59", and "2d " from two days on.
std::string GetFormatTime(int64_t second, bool showHour0 = false);

// A date range reads "2024/05/01-2024/05/03". These are the local stamps of its start and of the end of its last day.
int64_t getTimestamp(std::string_view openTimeStr, bool isEnd);
// Whether today's midnight lies in the range.
bool IsValidTime(std::string_view openTimeStr);

// The bounds may come in either order, and -1 stands for no upper limit.
bool CheckNumberBetween(int64_t sourceNum, int num1, int num2, bool lowerInclusive, bool upperInclusive);

// "RRGGBBAA", without "#".
std::string ColorToHex(const Color& color);
// White for a text that is no colour.
Color HexToColor(std::string_view hex);

}  // namespace GUtils
