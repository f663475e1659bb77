#pragma once

#include <algorithm>
#include <functional>

// Helpers for lists that are small enough to search from the front.
namespace lists {

// With a member or a function as `key`, it is each element's key that is compared.
template <class Key = std::identity>
bool contains(const auto& list, const auto& value, Key key = {}) {
    return std::ranges::find(list, value, key) != std::ranges::end(list);
}

void addOnce(auto& list, const auto& value) {
    if (!contains(list, value)) list.push_back(value);
}

// Later copies stay.
void eraseFirst(auto& list, const auto& value) {
    if (const auto found = std::ranges::find(list, value); found != list.end()) list.erase(found);
}

}  // namespace lists
