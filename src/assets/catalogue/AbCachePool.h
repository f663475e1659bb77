#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Ref.h"

class ProvideHandle;

// Loaded catalogue assets by address, each with the objects that asked for it.
class AbCachePool {
public:
    // A hit makes the holder one more of the entry's.
    Asset get(const std::string& key, const AnyRef& holder);
    // A second load of one address is kept under a key of its own, so that it is released too; that gives false.
    bool add(const std::string& key, std::shared_ptr<ProvideHandle> hand, const AnyRef& holder, Asset resource);
    void remove(const std::string& key);
    // Releases every entry whose holders are all gone.
    void clearCachePool();

private:
    struct Data {
        std::shared_ptr<ProvideHandle> hand;
        std::vector<AnyRef> refs;
        Asset res;
    };

    OrderedMap<std::string, Data> cachePool;
    int repeatIndex = 0;
};
