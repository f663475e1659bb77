/*
 * Reads and writes zip archives in memory through libzip. Opening loads the whole file into the
 * object and lays a read-only archive over those bytes, so names and contents are later drawn from
 * that buffer without going back to the disk. Packing goes the other way: files are added to an
 * archive over an empty buffer, closing the archive writes the result there, and the buffer is
 * then read back as a string.
 */
#include "platform/storage/ZipArchive.h"

#include <zip.h>

#include <ctime>
#include <fstream>
#include <stdexcept>

namespace {

// A damaged or hostile archive can claim any size for a file.
constexpr zip_uint64_t largestFile = 256u << 20;

// Archives store local time, so only a date given in local time comes out the same in every zone.
std::time_t fixedDate() {
    // Noon on 1 January 2000: years count from 1900 and the unset month is January. The -1 leaves
    // it to mktime to settle daylight saving.
    std::tm date{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&date);
}

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot write a zip archive");
}

// The source only points at the bytes, and libzip reads them when the archive is closed, so the
// caller must keep them in place until then.
void addFile(zip* archive, const std::string& name, const std::string& bytes) {
    zip_source* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    require(index >= 0);
    zip_file_set_mtime(archive, index, fixedDate(), 0);
    // PNG data is compressed already; deflating it again would cost time for next to no gain.
    zip_set_file_compression(archive, index, name.ends_with(".png") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

std::string readAll(zip_source* source) {
    zip_stat_t status;
    require(zip_source_stat(source, &status) == 0 && zip_source_open(source) == 0);
    std::string bytes(status.size, '\0');
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const std::filesystem::path& file) {
    // Bundles are small and many stay open for good, so they are read whole and hold no file descriptor.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return nullptr;
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size))) return nullptr;
    return fromBytes(std::move(bytes));
}

std::unique_ptr<ZipArchive> ZipArchive::fromBytes(std::string bytes) {
    if (bytes.empty()) return nullptr;
    // The bytes reach their final place before the source is made, because the source keeps a
    // pointer to them.
    std::unique_ptr<ZipArchive> opened(new ZipArchive(std::move(bytes)));
    zip_source* source = zip_source_buffer_create(opened->bytes.data(), opened->bytes.size(), 0, nullptr);
    opened->archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (opened->archive) return opened;
    // Only a successful open takes the source over; after a failed one it still has to be freed
    // here.
    zip_source_free(source);
    return nullptr;
}

std::string ZipArchive::pack(const std::map<std::string, std::string>& files) {
    const std::unique_ptr<zip_source, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    require(archive != nullptr);
    // The archive owns one reference and gives it up in zip_close; this second one keeps the
    // buffer alive for readAll.
    zip_source_keep(buffer.get());
    for (const auto& [name, bytes] : files) addFile(archive, name, bytes);
    require(zip_close(archive) == 0);
    return readAll(buffer.get());
}

ZipArchive::~ZipArchive() {
    // Discarding frees the archive without writing anything. It runs before the member that holds
    // the bytes is destroyed.
    if (archive) zip_discard(archive);
}

std::vector<std::string> ZipArchive::names() const {
    std::vector<std::string> found;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        if (const char* name = zip_get_name(archive, index, 0)) found.emplace_back(name);
    }
    return found;
}

std::optional<std::string> ZipArchive::read(const std::string& name) const {
    zip_stat_t status;
    // The claimed size is checked before memory of that size is allocated.
    if (zip_stat(archive, name.c_str(), 0, &status) != 0 || status.size > largestFile) return std::nullopt;
    const std::unique_ptr<zip_file, decltype(&zip_fclose)> file(zip_fopen_index(archive, status.index, 0), zip_fclose);
    if (!file) return std::nullopt;

    std::string content(status.size, '\0');
    if (zip_fread(file.get(), content.data(), content.size()) != static_cast<zip_int64_t>(content.size())) {
        return std::nullopt;
    }
    // The checksum is tested only by a read that meets the end.
    char beyond;
    if (zip_fread(file.get(), &beyond, 1) != 0) return std::nullopt;
    return content;
}
