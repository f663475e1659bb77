/*
 * Encrypts texts with XXTEA over 32-bit words. The plain length is added as a last word before
 * mixing, so decrypt can cut off the padding and reject results whose length does not fit. Decrypt
 * undoes the rounds, and the words within each, in reverse order.
 */
#include "platform/storage/Xxtea.h"

#include <vector>

namespace Xxtea {

namespace {

using Words = std::vector<uint32_t>;

constexpr uint32_t Delta = 0x9e3779b9;
constexpr size_t wordSize = 4;
constexpr size_t KeyWords = 4;

// Packs the lowest byte first and fills the last word with zeros: "abcde" becomes 0x64636261 and
// 0x00000065.
Words toWords(std::string_view bytes) {
    Words words((bytes.size() + wordSize - 1) / wordSize);
    for (size_t at = 0; at < bytes.size(); ++at) {
        words[at / wordSize] |= uint32_t{static_cast<unsigned char>(bytes[at])} << (8 * (at % wordSize));
    }
    return words;
}

std::string toBytes(const Words& words, size_t length) {
    std::string bytes(length, '\0');
    for (size_t at = 0; at < length; ++at) bytes[at] = static_cast<char>(words[at / wordSize] >> (8 * (at % wordSize)));
    return bytes;
}

// Always gives four words: a shorter key is filled up with zeros, and bytes after the sixteenth
// are ignored.
Words keyWords(std::string_view key) {
    Words words = toWords(key);
    words.resize(KeyWords);
    return words;
}

// Short texts get more rounds: 2 words give 32, and more than 52 give 6. The list must not be
// empty, as its size is the divisor.
uint32_t roundsFor(const Words& words) {
    return static_cast<uint32_t>(6 + 52 / words.size());
}

// What a round adds to one word, from the words on either side of it.
uint32_t mix(const Words& words, size_t at, uint32_t round, const Words& key) {
    const uint32_t sum = round * Delta;
    // The words form a ring: the first one's neighbour before it is the last, and the reverse.
    const uint32_t before = words[(at == 0 ? words.size() : at) - 1];
    const uint32_t after = words[at + 1 == words.size() ? 0 : at + 1];
    return (((before >> 5) ^ (after << 2)) + ((after >> 3) ^ (before << 4))) ^
           ((sum ^ after) + (key[(at ^ (sum >> 2)) % KeyWords] ^ before));
}

}  // namespace

std::string encrypt(std::string_view plain, std::string_view key) {
    if (plain.empty()) return {};
    const Words secret = keyWords(key);
    Words words = toWords(plain);
    words.push_back(static_cast<uint32_t>(plain.size()));
    for (uint32_t round = 1; round <= roundsFor(words); ++round) {
        // Words change in place, so each one is mixed with a predecessor already changed in this
        // round.
        for (size_t at = 0; at < words.size(); ++at) words[at] += mix(words, at, round, secret);
    }
    return toBytes(words, words.size() * wordSize);
}

std::optional<std::string> decrypt(std::string_view cipher, std::string_view key) {
    if (cipher.empty()) return std::string();
    const Words secret = keyWords(key);
    Words words = toWords(cipher);
    // Even one byte encrypts to two words, its own and the length.
    if (words.size() < 2) return std::nullopt;
    for (uint32_t round = roundsFor(words); round > 0; --round) {
        // Going backwards, each word meets the same neighbours as when it was encrypted, so the
        // subtraction cancels the addition exactly.
        for (size_t at = words.size(); at-- > 0;) words[at] -= mix(words, at, round, secret);
    }
    const size_t length = words.back();
    const size_t room = (words.size() - 1) * wordSize;
    // Padding is at most three bytes: with room for 8, only lengths 5 to 8 are accepted.
    if (length > room || length + wordSize <= room) return std::nullopt;
    return toBytes(words, length);
}

}  // namespace Xxtea
