#pragma once

#include <map>
#include <string>

#include "pack/source/SourceFile.h"

namespace Pack {

enum class Store { Resource, Bundle, Catalogue, Download, ServerOnly };

// The rules of stores.txt, which say by the start of its name where a picture goes.
class Stores {
public:
    explicit Stores(const SourceFile& rules);

    Store of(const std::string& pictureName) const;

private:
    std::map<std::string, Store> storeByPrefix;
};

}  // namespace Pack
