#pragma once

#include <string>

#include "platform/core/Checked.h"
#include "platform/core/Enum.h"

namespace EnumExtend {

// The member of that name. Throws when there is none.
template <NamedEnum T>
T _type(const std::string& str) {
    const std::optional<T> member = parseEnum<T>(str);
    return checked::require(member, "the member \"" + str + "\"");
}

}  // namespace EnumExtend
