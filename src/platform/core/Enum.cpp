/*
 * Splits the text of an enumeration's declaration into names and numbers once, then answers
 * lookups in either direction by walking that list from the front.
 */
#include "platform/core/Enum.h"

#include <algorithm>

#include "platform/core/Strings.h"

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    while (!declaration.empty()) {
        const std::string_view member = declaration.substr(0, declaration.find(','));
        declaration.remove_prefix(std::min(declaration.size(), member.size() + 1));
        const size_t equals = member.find('=');
        // A written value restarts the count, and base 0 admits hex: "A = 0x10, B" gives A 16 and
        // B 17.
        if (equals != std::string_view::npos) next = std::stoi(std::string(member.substr(equals + 1)), nullptr, 0);
        const std::string_view name = strings::trim(member.substr(0, equals));
        // The name is a view into the declaration, whose text must outlive the table. The blank
        // piece after a trailing comma is skipped.
        if (!name.empty()) list.push_back({name, next++});
    }
}

const EnumTable::Member* EnumTable::find(int value) const {
    const auto found = std::ranges::find(list, value, &Member::value);
    return found == list.end() ? nullptr : &*found;
}

std::string EnumTable::name(int value) const {
    const Member* member = find(value);
    return member ? std::string(member->name) : std::to_string(value);
}

std::optional<int> EnumTable::parse(std::string_view text, bool ignoreCase) const {
    text = strings::trim(text);
    for (const Member& member : list) {
        if (ignoreCase ? strings::equalsIgnoringCase(member.name, text) : member.name == text) return member.value;
    }
    return strings::parseInt(text);
}
