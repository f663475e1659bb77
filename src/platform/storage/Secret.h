#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Keys, tokens and ids that must not be guessed: 32 lower-case hexadecimal digits.
namespace Secret {

std::string generate();
bool isWellFormed(std::string_view secret);

// The secret kept in the file. The first call makes it, in a file that only its owner can read.
// Throws when the file is damaged or cannot be written.
std::string keptIn(const std::filesystem::path& file);

// Compares in a time that says nothing about where two texts differ.
bool matches(std::string_view given, std::string_view expected);

}  // namespace Secret
