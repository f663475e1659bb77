#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares an `enum class` whose members are known by name at run time. For namespace scope; values are literals.
//
//   NAMED_ENUM(ProductState, Open = 1, Cobweb, Box);
#define NAMED_ENUM(Name, ...)                                    \
    enum class Name : int { __VA_ARGS__ };                       \
    [[maybe_unused]] constexpr const char* declarationOf(Name) { \
        return NAMED_ENUM_TEXT(__VA_ARGS__);                     \
    }                                                            \
    static_assert(true)

// The members as written once the helpers below have been expanded.
#define NAMED_ENUM_TEXT(...) #__VA_ARGS__

// A hundred numbered members, from `<ones>1 = first` to `last`, for a NAMED_ENUM. The name of each carries its number:
// `ones` is its stem up to the tens, `tens` up to the hundreds.
//
//   NAMED_HUNDRED(tower20, tower2, tower300, 201)  // tower201 = 201, tower202, ..., tower299, tower300
#define NAMED_HUNDRED(ones, tens, last, first)                                                            \
    ones##1 = first, NAMED_NINE_FROM_2(ones), NAMED_TEN(tens##1), NAMED_TEN(tens##2), NAMED_TEN(tens##3), \
    NAMED_TEN(tens##4), NAMED_TEN(tens##5), NAMED_TEN(tens##6), NAMED_TEN(tens##7), NAMED_TEN(tens##8),   \
    NAMED_TEN(tens##9), last
#define NAMED_TEN(stem) stem##0, stem##1, NAMED_NINE_FROM_2(stem)
#define NAMED_NINE_FROM_2(stem) stem##2, stem##3, stem##4, stem##5, stem##6, stem##7, stem##8, stem##9

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    declarationOf(value);
};

// The members of one enumeration, read from the text of its declaration.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    template <NamedEnum E>
    static const EnumTable& of() {
        static const EnumTable table(declarationOf(E{}));
        return table;
    }

    const std::vector<Member>& members() const { return list; }
    const Member* find(int value) const;
    std::string name(int value) const;
    std::optional<int> parse(std::string_view text, bool ignoreCase) const;

private:
    std::vector<Member> list;
};

// The member's name, or the number for a value that has none.
template <NamedEnum E>
std::string enumName(E value) {
    return EnumTable::of<E>().name(static_cast<int>(value));
}

template <NamedEnum E>
bool isNamed(E value) {
    return EnumTable::of<E>().find(static_cast<int>(value)) != nullptr;
}

// Accepts a member's name or any number.
template <NamedEnum E>
std::optional<E> parseEnum(std::string_view text, bool ignoreCase = false) {
    const auto value = EnumTable::of<E>().parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Every member, in the order declared.
template <NamedEnum E>
std::vector<E> enumValues() {
    std::vector<E> values;
    for (const auto& member : EnumTable::of<E>().members()) values.push_back(static_cast<E>(member.value));
    return values;
}

template <NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    auto format(E value, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(enumName(value), context);
    }
};
