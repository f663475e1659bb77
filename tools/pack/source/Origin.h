#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pack {

// A place in the content: a path below the content folder, and a line from 1.
struct Origin {
    std::string file;
    int line = 1;

    static Origin at(std::string file, std::string_view text, size_t offset) {
        return {std::move(file), 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'))};
    }

    std::string text() const { return fmt::format("content/{}:{}", file, line); }
};

// A mistake in the content, worded as a compiler would.
class ContentError : public std::runtime_error {
public:
    ContentError(const Origin& origin, std::string_view problem)
        : std::runtime_error(fmt::format("{}: error: {}", origin.text(), problem)) {}
};

}  // namespace Pack
