#include "framework/utils/ObjectExtend.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/PerRun.h"

namespace ObjectExtend {
namespace {

struct Entry {
    Identity owner;
    CustomData data;
};

// The values of objects gone are swept out whenever the entries have doubled since the last sweep, so that they
// stay within twice those of the objects alive, however many come and go over a long play.
struct Attached {
    static constexpr size_t leastSwept = 64;

    std::unordered_map<const void*, Entry> entries;
    size_t sweepAt = leastSwept;

    void sweepIfDue() {
        if (entries.size() < sweepAt) return;
        std::erase_if(entries, [](const auto& entry) { return entry.second.owner.isGone(); });
        sweepAt = std::max(leastSwept, 2 * entries.size());
    }
};

PerRun<Attached> attached;

// A record gone may leave its address to a later one, which must not find its values.
const CustomData& readFrom(const Identity& obj) {
    static const CustomData nothing;
    const auto entry = attached->entries.find(obj.address());
    if (entry == attached->entries.end() || entry->second.owner.isGone()) return nothing;
    return entry->second.data;
}

}  // namespace

CustomData& attachedTo(const Identity& obj) {
    attached->sweepIfDue();
    auto [entry, made] = attached->entries.try_emplace(obj.address(), Entry{obj, {}});
    if (!made && entry->second.owner.isGone()) entry->second = Entry{obj, {}};
    return entry->second.data;
}

std::shared_ptr<void> GetCustomData(const Identity& obj) {
    return readFrom(obj).object;
}

std::optional<std::string> GetCustomString(const Identity& obj) {
    return readFrom(obj).text;
}

int GetCustomInt(const Identity& obj) {
    return readFrom(obj).integer.value_or(0);
}

float GetCustomFloat(const Identity& obj) {
    return readFrom(obj).number.value_or(0);
}

void ClearCustomData(const Identity& obj) {
    CustomData& data = attachedTo(obj);
    if (data.object) {
        data.object.reset();
    } else if (data.text) {
        data.text.reset();
    } else if (data.integer) {
        data.integer.reset();
    } else {
        data.number.reset();
    }
    if (!data.text && !data.integer && !data.number) attached->entries.erase(obj.address());
}

size_t attachedCount() {
    return attached->entries.size();
}

}  // namespace ObjectExtend
