/*
 * Moves whole files between disk and memory as strings of bytes, and turns such strings into
 * digests, checksums, base64 or lower case.
 */
#include "pack/source/Bytes.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <fstream>

namespace Pack {

namespace {

const unsigned char* raw(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

std::string readFile(const std::filesystem::path& file) {
    // The string takes the file's size beforehand, so a read that comes up short sets the stream's
    // fail bit and throws below.
    std::string bytes(std::filesystem::file_size(file), '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The draft lies beside its target, so the rename stays on one file system; the thread's id
    // keeps two writers off one draft.
    const std::string draft = fmt::format("{}.{}.tmp", file.string(), gettid());
    // Flushing here brings out a failure of the buffered bytes before the rename.
    if (!std::ofstream(draft, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
    std::filesystem::rename(draft, file);
}

std::string md5(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

uint32_t crc32(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, raw(bytes), bytes.size()));
}

std::string base64(std::string_view bytes) {
    // Each started group of three bytes takes four characters, and EVP_EncodeBlock adds a NUL: 4
    // bytes need 9 places, and the returned length of 8 cuts the NUL off.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), raw(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string lowerCase(std::string text) {
    for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return text;
}

}  // namespace Pack
