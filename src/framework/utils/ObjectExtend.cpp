#include "framework/utils/ObjectExtend.h"

#include <unordered_map>

#include "platform/core/PerRun.h"

namespace ObjectExtend {
namespace {

struct Entry {
    Identity owner;
    CustomData data;
};

PerRun<std::unordered_map<const void*, Entry>> entries;

const CustomData& readFrom(const Identity& obj) {
    static const CustomData nothing;
    const auto entry = entries->find(obj.address());
    return entry == entries->end() ? nothing : entry->second.data;
}

}  // namespace

CustomData& attachedTo(const Identity& obj) {
    return entries->try_emplace(obj.address(), Entry{obj, {}}).first->second.data;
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
    if (!data.text && !data.integer && !data.number) entries->erase(obj.address());
}

}  // namespace ObjectExtend
