#pragma once

#include <string_view>

// The name of a type with its namespaces. The type need not be complete.
template <class T>
constexpr std::string_view fullNameOf() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr size_t start = signature.find("T = ") + 4;
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

// The name of a class without its namespaces.
template <class T>
constexpr std::string_view nameOf() {
    constexpr std::string_view name = fullNameOf<T>();
    return name.substr(name.rfind(':', name.find('<')) + 1);
}
