#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"

namespace Velmo::AssetBundles {

// One bundle of a version file. Digest and size are those of the file as stored, so after encryption.
struct BundleInfo {
    uint32_t FIELD(CRC);
    std::vector<std::string> FIELD(Dependency);
    bool FIELD(Encrypted, false);
    std::string FIELD(MD5);
    std::string FIELD(Name);
    uint32_t FIELD(Size, 0);

    // The name with the digest before its file part, so that every content has a file name of its own.
    std::string GetUpdatedBundleName() const;
    static std::string EncryptMD5(std::string_view data);
};

// The version file: every bundle of the game, and the number of the whole set.
struct VersionConfig {
    int FIELD(VersionNum, 0);
    std::string FIELD(BundleRelativePath);
    bool FIELD(NeedFixBundles, false);
    std::vector<BundleInfo> FIELD(Bundles);

    // Throws for what is not a version file.
    static VersionConfig ParseJson(std::string_view data);
    // The position of each bundle in `Bundles`, by name. Throws when a name is listed twice.
    std::unordered_map<std::string, size_t> CreateDictionary() const;

    // Whether every name, digest and folder in it can be put into a path without leaving the bundle folder.
    bool isSafe() const;
    BundleInfo* find(const std::string& name);
    // The listed bundle of that name; this one is appended when there is none.
    BundleInfo& findOrAdd(const BundleInfo& bundle);
};

}  // namespace Velmo::AssetBundles
