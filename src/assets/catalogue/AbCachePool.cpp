/*
 * Keeps loaded assets with their load handles and the objects using them. Each hit or add records
 * a holder, and clearCachePool later removes the entries whose holders have all died, releasing
 * their handles through remove.
 */
#include "assets/catalogue/AbCachePool.h"

#include "assets/providers/ProvideHandle.h"

Asset AbCachePool::get(const std::string& key, const AnyRef& holder) {
    Data* entry = cachePool.find(key);
    // The asking holder is dropped too, so that the push below lists it once: A, dead, B asked by
    // A becomes B, A.
    if (!entry) return {};
    // Dropping the dead ones here keeps the list short for an effect that is asked for all day.
    std::erase_if(entry->refs, [&](const AnyRef& other) { return !other || other.object() == holder.object(); });
    entry->refs.push_back(holder);
    return entry->res;
}

bool AbCachePool::add(const std::string& key, std::shared_ptr<ProvideHandle> hand, const AnyRef& holder,
                      Asset resource) {
    const bool repeat = cachePool.contains(key);
    // The first repeat of "x" is stored as "x_repeat_0". The counter is shared by all keys, and
    // get with "x" still finds the first entry.
    const std::string storedKey = repeat ? fmt::format("{}_repeat_{}", key, repeatIndex++) : key;
    cachePool.set(storedKey, {std::move(hand), {holder}, std::move(resource)});
    if (repeat) Log::info("AbCachePool repeat set: {}", storedKey);
    return !repeat;
}

void AbCachePool::remove(const std::string& key) {
    const Data* entry = cachePool.find(key);
    if (entry && entry->hand->IsDone()) {
        entry->hand->Release();
        Log::info("AbCachePool Release hand:{}", key);
    }
    cachePool.erase(key);
}

void AbCachePool::clearCachePool() {
    for (const std::string& key : cachePool.keys()) {
        // One living holder is enough to keep an entry.
        if (std::ranges::none_of(cachePool.at(key).refs, &AnyRef::object)) remove(key);
    }
}
