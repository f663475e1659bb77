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
        return #__VA_ARGS__;                                     \
    }                                                            \
    static_assert(true)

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
