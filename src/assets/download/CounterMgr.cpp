/*
 * Keeps the counters in one table by key, where Add raises a count and Del lowers it, calling back
 * on reaching zero. Finish serves the case where nothing was added, since a new counter already
 * stands at zero but has not called back.
 */
#include "assets/download/CounterMgr.h"

#include "platform/core/OrderedMap.h"
#include "platform/core/PerRun.h"

namespace {

PerRun<OrderedMap<std::string, StructCounterOne>> stream;
PerRun<int> sign;

std::string resolve(const std::string& key) {
    return key.empty() ? std::to_string(*sign) : key;
}

}  // namespace

std::string CounterMgr::Create(Callback<> callback, bool destroy) {
    const std::string key = std::to_string(++*sign);
    Create(std::move(callback), key, destroy);
    return key;
}

StructCounterOne& CounterMgr::Create(Callback<> callback, const std::string& key, bool destroy) {
    return stream->set(key, {.func = std::move(callback), .destroy = destroy});
}

void CounterMgr::Init(const std::string& key) {
    if (StructCounterOne* counter = stream->find(key)) counter->count = 0;
}

void CounterMgr::Add(const std::string& key) {
    if (StructCounterOne* counter = stream->find(resolve(key))) ++counter->count;
}

void CounterMgr::Del(const std::string& key) {
    StructCounterOne* counter = stream->find(resolve(key));
    // Only the step from 1 to 0 calls back. A further Del takes the count to -1 and returns here.
    if (!counter || --counter->count != 0) return;
    // Copied because Clear destroys the counter. Clearing first also lets the callback create a
    // counter under the same key without losing it.
    const Callback<> func = counter->func;
    if (counter->destroy) Clear(key);
    func.callUnguarded();
}

bool CounterMgr::Finish(const std::string& key) {
    // The callback may generate another key, or remove the counter.
    const std::string resolved = resolve(key);
    const StructCounterOne* counter = stream->find(resolved);
    if (!counter || counter->count != 0) return false;
    const bool destroy = counter->destroy;
    counter->func.callUnguarded();
    if (destroy) stream->erase(resolved);
    return true;
}

int CounterMgr::Count(const std::string& key) {
    return stream->valueOr(resolve(key)).count;
}

void CounterMgr::Clear(const std::string& key) {
    stream->erase(resolve(key));
}
