#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

// Operations on table, save and server data that throw where C++ would be undefined. For an index, use `at`.
namespace checked {

[[noreturn]] inline void fail(std::string_view what) {
    throw std::runtime_error(std::string(what));
}

// Says that `what` is missing. Out of line, so that the text is not put together inside every caller.
[[noreturn]] void failMissing(std::string_view what);

// What a pointer or an optional holds.
decltype(auto) require(auto&& holder, std::string_view what = "a needed value") {
    if (!holder) failMissing(what);
    return *holder;
}

decltype(auto) first(auto&& list) {
    if (list.empty()) fail("the first entry of an empty list was asked for");
    return list.front();
}

decltype(auto) last(auto&& list) {
    if (list.empty()) fail("the last entry of an empty list was asked for");
    return list.back();
}

auto divide(std::integral auto dividend, std::integral auto divisor) {
    if (divisor == 0) fail("division by zero");
    return dividend / divisor;
}

auto modulo(std::integral auto dividend, std::integral auto divisor) {
    if (divisor == 0) fail("division by zero");
    return dividend % divisor;
}

}  // namespace checked
