/*
 * Holds the entries in a linked list, which gives the order, and maps each key to its list
 * iterator, which gives the fast lookup. List iterators stay valid while other entries come and
 * go, so the index needs a change only for the entry concerned. Additions check for the key and
 * then go through append(), and erase() and clear() also change both containers, so that each
 * entry has exactly one place in the index.
 */
#pragma once

#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary that is walked in the order of insertion. Lookups take constant time and entries never move.
// There is no operator[]: say whether a missing key fails (`at`), gives nothing (`find`) or is added (`getOrAdd`).
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> list) {
        // A repeated key takes the last value but keeps its first place: {a:1, b:2, a:3} becomes
        // {a:3, b:2}.
        for (const auto& [key, value] : list) set(key, value);
    }
    OrderedMap(const OrderedMap& other) {
        // Built anew, since a copied index would hold iterators into the other map's list.
        for (const auto& [key, value] : other) tryAdd(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        // `other` is already a copy or a moved value, so assigning a map to itself works. Swapping
        // lists keeps their iterators valid, and each index follows its own list.
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    value_type& front() { return entries.front(); }
    value_type& back() { return entries.back(); }
    const value_type& front() const { return entries.front(); }
    const value_type& back() const { return entries.back(); }

    bool contains(const Key& key) const { return index.contains(key); }
    Value* find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    // The cast only shares the lookup: find() writes nothing, and the pointer is const again on
    // return. It stays good until that entry is erased.
    const Value* find(const Key& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    Value& at(const Key& key) {
        if (Value* value = find(key)) return *value;
        throw std::out_of_range("there is no entry with the key " + describe(key));
    }
    const Value& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    Value valueOr(const Key& key, Value fallback = {}) const {
        const Value* value = find(key);
        return value ? *value : fallback;
    }

    Value& getOrAdd(const Key& key) {
        Value* value = find(key);
        return value ? *value : append(key, Value{});
    }
    // A replaced entry keeps its place.
    Value& set(const Key& key, Value value) {
        Value* old = find(key);
        // Both branches yield a reference to the stored value, and just one of them consumes
        // `value`.
        return old ? *old = std::move(value) : append(key, std::move(value));
    }
    bool tryAdd(const Key& key, Value value) {
        if (contains(key)) return false;
        append(key, std::move(value));
        return true;
    }
    Value& add(const Key& key, Value value) {
        if (contains(key)) throw std::invalid_argument("there is already an entry with the key " + describe(key));
        return append(key, std::move(value));
    }
    bool erase(const Key& key) {
        const auto found = index.find(key);
        if (found == index.end()) return false;
        // Taken out before the index entry that holds it is destroyed. `key` is not read after the
        // lookup, so it may be the key of the very entry being erased, as in erase(front().first).
        const auto entry = found->second;
        index.erase(found);
        entries.erase(entry);
        return true;
    }
    void clear() {
        index.clear();
        entries.clear();
    }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        for (const auto& entry : entries) result.push_back(entry.first);
        return result;
    }
    std::vector<Value> values() const {
        std::vector<Value> result;
        for (const auto& entry : entries) result.push_back(entry.second);
        return result;
    }

    // Lists are compared in sequence, so equal entries in another order make the maps unequal:
    // {a:1, b:2} differs from {b:2, a:1}.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    Value& append(const Key& key, Value&& value) {
        // The key must be absent. Otherwise the list would gain a second entry, while emplace()
        // would leave the index pointing at the first.
        const auto entry = entries.emplace(entries.end(), key, std::move(value));
        index.emplace(key, entry);
        return entry->second;
    }

    static std::string describe(const Key& key) {
        // The branches must be chosen at compile time, because a key type need not support the
        // conversions of the others. An enumeration is shown by its number, and a key of any other
        // kind just as "given".
        if constexpr (std::is_convertible_v<Key, std::string>) {
            return key;
        } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return "given";
        }
    }

    std::list<value_type> entries;
    std::unordered_map<Key, typename std::list<value_type>::iterator> index;
};
