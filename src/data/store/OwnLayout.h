#pragma once

#include <string>

#include "data/store/AssembleDB.h"
#include "data/store/Saved.h"

// The layout of a dictionary that is too big to rewrite at each change: every entry is a JSON text under a device key
// of its own, such as "Order.orders.battle", and is posted on its own. Its keys are the members of an enumeration.
namespace DataCenter::OwnLayout {

template <class Key>
std::string keyOf(const SavedField& field, Key key) {
    return fmt::format("{}.{}", field.name, key);
}

// Does nothing for a missing entry.
template <class Key, class Value>
void save(IAssembleDB& handle, const SavedMap<Key, Value>& field, Key key, bool isSend = true) {
    if (const Value* entry = field.find(key)) handle.SaveJsonStr(keyOf(field, key), *entry, isSend);
}

// An entry that does not parse is logged behind `logPrefix`, and stays absent.
template <class Key, class Value>
void read(const IAssembleDB& handle, SavedMap<Key, Value>& field, std::string_view logPrefix) {
    for (const Key key : enumValues<Key>()) {
        if (auto entry = handle.ReadJson<Value>(keyOf(field, key), logPrefix)) field.Edit().set(key, std::move(*entry));
    }
}

// Makes the device hold exactly the entries that are in memory.
template <class Key, class Value>
void write(IAssembleDB& handle, const SavedMap<Key, Value>& field) {
    handle.DeleteEntries(std::string(field.name));
    for (const auto& [key, entry] : field) save(handle, field, key, false);
}

}  // namespace DataCenter::OwnLayout
