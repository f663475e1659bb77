#pragma once

#include <optional>
#include <string>
#include <string_view>

// The XXTEA cipher over little-endian words, with the plain length as the last word. The key is cut or padded with
// zeros to 16 bytes. Empty data stays empty.
namespace Xxtea {

std::string encrypt(std::string_view plain, std::string_view key);
// Gives nothing when the length word does not fit the data, as happens with a wrong key.
std::optional<std::string> decrypt(std::string_view cipher, std::string_view key);

}  // namespace Xxtea
