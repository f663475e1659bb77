#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

// A zip archive open for reading: the container of an asset bundle.
class ZipArchive {
public:
    // Both give nothing when there is no archive there.
    static std::unique_ptr<ZipArchive> open(const std::filesystem::path& file);
    static std::unique_ptr<ZipArchive> fromBytes(std::string bytes);

    // The bytes of an archive of these files, by name. Equal files always give equal bytes.
    static std::string pack(const std::map<std::string, std::string>& files);

    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    std::vector<std::string> names() const;
    // Gives nothing for a file that is absent or damaged.
    std::optional<std::string> read(const std::string& name) const;

private:
    explicit ZipArchive(std::string bytes) : bytes(std::move(bytes)) {}

    std::string bytes;
    zip* archive = nullptr;
};
