/*
 * Keeps every item in `unUseList`, used or free, in order of creation. `Get` marks the first free
 * container and records its index in `userDict` under the item's address, which `Release` looks up
 * to free it. The factory must therefore return a different object each time.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

template <class T>
struct ObjectContainer {
    std::shared_ptr<T> Item;
    bool Used = false;

    void Consume() { Used = true; }
    void Release() { Used = false; }
};

// Hands out the oldest free item, and makes a new one when all are in use.
template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    ObjectPool(Factory factory, int size) : createFunc(std::move(factory)) {
        for (int i = 0; i < size; ++i) _createConatiner();
    }

    std::shared_ptr<T> Get() {
        const size_t firstFree = std::ranges::find(unUseList, false, &ObjectContainer<T>::Used) - unUseList.begin();
        // With three items all in use, the search gives 3, which is the index the new container
        // then takes.
        if (firstFree == unUseList.size()) _createConatiner();
        ObjectContainer<T>& container = unUseList[firstFree];
        container.Consume();
        // An index stays valid when the vector grows and moves its containers; a pointer would
        // not.
        userDict[container.Item.get()] = firstFree;
        return container.Item;
    }

    // With `isExt` the item stays registered as handed out.
    void Release(const std::shared_ptr<T>& item, bool isExt = false) {
        const auto registration = userDict.find(item.get());
        if (registration == userDict.end()) {
            return Log::warning("This object pool does not contain the item provided: {}", fullNameOf<T>());
        }
        unUseList[registration->second].Release();
        if (!isExt) userDict.erase(registration);
    }

    // Items still handed out become unknown here, so releasing one later only logs a warning.
    void Clear() {
        unUseList.clear();
        userDict.clear();
    }

private:
    void _createConatiner() { unUseList.push_back({createFunc()}); }

    Factory createFunc;
    std::vector<ObjectContainer<T>> unUseList;
    std::unordered_map<const T*, size_t> userDict;
};
