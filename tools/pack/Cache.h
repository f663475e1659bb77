#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Pack {

// Keeps what is slow to make, by the hash of its recipe. Threads and packers may share one folder.
class Cache {
public:
    explicit Cache(std::filesystem::path folder) : folder(std::move(folder)) {}

    // The recipe must hold all that decides the result.
    std::string get(std::string_view recipe, const std::function<std::string()>& make) const;

private:
    std::filesystem::path folder;
};

}  // namespace Pack
