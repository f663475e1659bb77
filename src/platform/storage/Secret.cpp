/*
 * Makes, checks and stores random hexadecimal secrets. keptIn creates the file when it is absent,
 * then reads it back and validates it like one that was there before.
 */
#include "platform/storage/Secret.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "platform/storage/Files.h"

namespace Secret {
namespace {

constexpr size_t digits = 32;

}  // namespace

std::string generate() {
    // Each byte prints as two digits, so 16 random bytes give the 32.
    std::array<unsigned char, digits / 2> bytes;
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("The system has no random source");
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

bool isWellFormed(std::string_view secret) {
    return secret.size() == digits && secret.find_first_not_of("0123456789abcdef") == secret.npos;
}

std::string keptIn(const std::filesystem::path& file) {
    if (!Files::exists(file) && !Files::write(file, generate() + "\n", Files::Access::OwnerOnly)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
    std::string secret = Files::read(file).value_or("");
    // Drops the line end that was written after the digits. For a blank file the search gives
    // npos, and npos + 1 is 0, so everything is erased and the check below throws.
    secret.erase(secret.find_last_not_of(" \r\n") + 1);
    if (!isWellFormed(secret)) {
        throw std::runtime_error(fmt::format("{} must hold {} lower-case hexadecimal digits", file.string(), digits));
    }
    return secret;
}

bool matches(std::string_view given, std::string_view expected) {
    // CRYPTO_memcmp reads all the bytes instead of stopping at the first difference. Only the
    // length can end the comparison early.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

}  // namespace Secret
