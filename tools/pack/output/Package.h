#pragma once

#include <map>
#include <string>

#include "pack/source/Origin.h"

namespace Pack {

using Files = std::map<std::string, std::string>;

// The four stores from which the game loads. Every name given here has its extension.
class Package {
public:
    void addResource(const std::string& path, std::string bytes, const Origin& origin);
    void addToBundle(const std::string& bundle, const std::string& asset, std::string bytes, const Origin& origin);
    void addToCatalogue(const std::string& path, std::string bytes, const Origin& origin);
    void addToServer(const std::string& image, std::string bytes, const Origin& origin);

    // Everything as files, with the bundles zipped and the version file and the catalogue written.
    Files finish(int versionNumber) &&;

private:
    void finishBundles(int versionNumber);
    void finishCatalogue();

    Files files;
    std::map<std::string, Files> bundles;
    Files catalogued;
};

}  // namespace Pack
