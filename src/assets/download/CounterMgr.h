#pragma once

#include <string>

#include "platform/core/Callback.h"

struct StructCounterOne {
    Callback<> func;
    int count = 0;
    bool destroy = false;  // The counter is removed once it has run.
};

// Named counters of outstanding work, which call back when they return to zero. Except for `Init`, an empty key
// means the last generated one.
class CounterMgr {
public:
    // Gives the key that it generated.
    static std::string Create(Callback<> callback, bool destroy);
    static StructCounterOne& Create(Callback<> callback, const std::string& key, bool destroy);

    static void Init(const std::string& key);
    static void Add(const std::string& key = "");
    static void Del(const std::string& key = "");
    // Calls back if nothing is outstanding, and tells whether it did.
    static bool Finish(const std::string& key = "");
    static int Count(const std::string& key = "");
    static void Clear(const std::string& key = "");
};
