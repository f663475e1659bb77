/*
 * Maps string keys to objects that others own. A dead entry stays until `get` meets it, its key is
 * set again or removed, or the whole pool is swept or cleared.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

// A cache that does not keep its contents alive.
template <class T>
class WeakReferenceCachePool {
public:
    void set(const std::string& key, const std::shared_ptr<T>& value) { cachePool[key] = value; }

    // Drops the key of something that is gone.
    std::shared_ptr<T> get(const std::string& key) {
        const auto found = cachePool.find(key);
        if (found == cachePool.end()) return nullptr;
        const std::shared_ptr<T> value = found->second.lock();
        if (!value) cachePool.erase(found);
        return value;
    }

    // Counts dead entries too, as `containsKey` does, so only a non-null result from `get` shows
    // that the object is still there.
    size_t getCount() const { return cachePool.size(); }
    bool containsKey(const std::string& key) const { return cachePool.contains(key); }
    void remove(const std::string& key) { cachePool.erase(key); }
    void clear() { cachePool.clear(); }
    void CheckCachePool() {
        std::erase_if(cachePool, [](const auto& entry) { return entry.second.expired(); });
    }

private:
    std::unordered_map<std::string, std::weak_ptr<T>> cachePool;
};
