#pragma once

#include <fmt/format.h>

#include <string_view>

#include "support/TestTables.h"

// The list of events shows one card alone, running: the event of this kind, the card's id the kind's too, named so.
inline void listTheEventAlone(int kind, std::string_view name) {
    TestTables::replace(
        "cfg_activity_entrance",
        fmt::format(R"([{{"id": {0}, "functionType": {0}, "name": "{1}", "isShowActivity": 1}}])", kind, name));
}
