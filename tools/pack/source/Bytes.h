#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Pack {

std::string readFile(const std::filesystem::path& file);
// Makes the folder and swaps the file in whole, so that a game or another packer never reads half of it.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

std::string md5(std::string_view bytes);
uint32_t crc32(std::string_view bytes);
std::string base64(std::string_view bytes);
std::string lowerCase(std::string text);

}  // namespace Pack
