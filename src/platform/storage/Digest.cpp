/*
 * Hashes bytes with OpenSSL and spells the sum as two hexadecimal digits per byte: 32 digits for
 * MD5, 64 for SHA-256.
 */
#include "platform/storage/Digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace Digest {
namespace {

std::string digest(const EVP_MD* kind, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum;
    unsigned length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), sum.data(), &length, kind, nullptr)) {
        throw std::runtime_error("The system cannot compute digests");
    }
    // The array has room for the longest digest, so only the first `length` bytes are printed.
    return fmt::format("{:02x}", fmt::join(sum.begin(), sum.begin() + length, ""));
}

}  // namespace

std::string md5(std::string_view bytes) {
    return digest(EVP_md5(), bytes);
}

std::string sha256(std::string_view bytes) {
    return digest(EVP_sha256(), bytes);
}

}  // namespace Digest
