#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Lists.h"
#include "platform/core/Ref.h"

// Screen components kept for reuse; the last one put in is the first taken out.
template <class T>
class MonoPool {
public:
    int Size() const { return static_cast<int>(_pools.size()); }
    bool Contains(const Ref<T>& go) const { return lists::contains(_pools, go); }

    void Put(const Ref<T>& obj) {
        if (obj && !Contains(obj)) _pools.push_back(obj);
    }

    // Empty when the pool is, and also for a component that was destroyed while pooled.
    Ref<T> Get() {
        if (_pools.empty()) return nullptr;
        Ref<T> obj = std::move(_pools.back());
        _pools.pop_back();
        return obj;
    }

    bool TryGet(Ref<T>& obj) {
        const bool hadAny = !_pools.empty();
        obj = Get();
        return hadAny;
    }

    // The components themselves are left alone.
    void Clear() { _pools.clear(); }

private:
    std::vector<Ref<T>> _pools;
};
