#pragma once

#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

// A list from the server in which one entry that cannot be read is logged and left out, and spoils no other.
template <class T>
struct SoundEntries : std::vector<T> {};

template <class T>
struct Codec<SoundEntries<T>> {
    static void read(const Json& source, SoundEntries<T>& list) {
        list.clear();
        for (size_t i = 0, count = json::isNull(source) ? 0 : json::elementCount(source); i < count; ++i) {
            try {
                T entry;
                readJson(json::element(source, i), entry);
                list.push_back(std::move(entry));
            } catch (const std::exception& problem) {
                Log::error("A malformed {} was skipped: {}", nameOf<T>(), problem.what());
            }
        }
    }
    static void write(Json& target, const SoundEntries<T>& list) { writeJson<std::vector<T>>(target, list); }
};
