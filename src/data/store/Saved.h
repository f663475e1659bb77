#pragma once

#include <algorithm>
#include <vector>

#include "data/DB.h"
#include "data/store/AbsDataModel.h"
#include "data/store/DeviceValue.h"

namespace DataCenter {

// A field of a module: it reads as its value, and assigning it saves it.
//
//   Saved<int> Level{this, "level", Save, Remote, 1};
//
// A login or an account deletion replaces the value, so fetch it anew rather than keep a reference into it.
template <class T>
class Saved : public SavedField {
public:
    Saved(AbsDataModel* module, std::string_view name, DBStoreType store, DBPutType put, T initial = {})
        : SavedField(module, name, {store, put}), value(initial), initial(std::move(initial)) {}

    const T& Get() const { return value; }
    operator const T&() const { return value; }
    const T* operator->() const { return &value; }
    // For changes in place, which stay in memory until `Save()`.
    T& Edit() { return value; }

    Saved& operator=(T newValue) {
        value = std::move(newValue);
        if (type.kStore != DBStoreType::None) Save();
        return *this;
    }
    Saved& operator=(const Saved& other) { return *this = other.value; }
    Saved& operator+=(const T& amount) { return *this = value + amount; }
    Saved& operator-=(const T& amount) { return *this = value - amount; }
    Saved& operator++() { return *this += 1; }
    Saved& operator--() { return *this -= 1; }
    T operator++(int) { return (++*this).value - 1; }
    T operator--(int) { return (--*this).value + 1; }
    bool operator==(std::string_view text) const requires std::same_as<T, std::string> { return value == text; }

    void reset() final { value = initial; }
    void copyFrom(const SavedField& sameField) final { value = static_cast<const Saved&>(sameField).value; }
    void read(const Json& source) final {
        T fresh{};
        readJson(source, fresh);
        value = std::move(fresh);
    }
    std::shared_ptr<Json> snapshot() const final { return toJson(value); }
    void readDevice(const std::string& key) final {
        if (DeviceValue::holdsOtherType(key, value)) throw std::runtime_error("it is stored as another type");
        DeviceValue::read(key, value);
    }
    void writeDevice(const std::string& key) const final { DeviceValue::write(key, value); }

protected:
    T value;

private:
    T initial;
};

// A saved dictionary. Changing one entry rewrites the dictionary on the device, but sends only that entry.
template <class Key, class Value>
class SavedMap final : public Saved<OrderedMap<Key, Value>> {
    using Base = Saved<OrderedMap<Key, Value>>;
    using Base::value;

public:
    using Base::Base;
    using Base::operator=;

    auto begin() const { return value.begin(); }
    auto end() const { return value.end(); }
    int Count() const { return static_cast<int>(value.size()); }
    bool contains(const Key& key) const { return value.contains(key); }
    const Value* find(const Key& key) const { return value.find(key); }
    const Value& at(const Key& key) const { return value.at(key); }
    Value valueOr(const Key& key, Value fallback = {}) const { return value.valueOr(key, std::move(fallback)); }

    void Set(const Key& key, Value entry) {
        value.set(key, std::move(entry));
        SaveEntry(key);
    }
    // Adds to a count, which starts at 0.
    void Increase(const Key& key, Value amount) { Set(key, valueOr(key) + amount); }
    // Saves an entry that was changed in place. Does nothing for a missing one.
    void SaveEntry(const Key& key) const {
        if (const Value* entry = find(key)) this->saveEntry(keyText(key), toJson(*entry));
    }
    // The stored entry. One that is missing, or a record that is null, is first made and saved.
    Value& GetOrCreate(const Key& key) {
        if constexpr (requires { typename Value::element_type; }) {
            if (!valueOr(key)) Set(key, std::make_shared<typename Value::element_type>());
        } else {
            if (!contains(key)) Set(key, {});
        }
        return value.at(key);
    }
    void Clear() {
        value.clear();
        this->Save();
    }

    void readOver(const Json& source) override {
        OrderedMap<Key, Value> entries;
        readJson(source, entries);
        for (auto& [key, entry] : entries) value.set(key, std::move(entry));
    }
};

// A saved list. Each change saves the whole list unless told not to; an index out of range throws.
template <class T>
class DBList final : public Saved<std::vector<T>> {
    using Base = Saved<std::vector<T>>;
    using Base::value;

public:
    using Base::Base;

    auto begin() const { return value.begin(); }
    auto end() const { return value.end(); }
    int Count() const { return static_cast<int>(value.size()); }
    decltype(auto) operator[](int index) const { return value.at(index); }
    bool Contains(const T& element) const { return std::find(begin(), end(), element) != end(); }
    std::string ToString() const { return toJsonText(value); }

    void Set(std::vector<T> list, bool save = true) {
        value = std::move(list);
        saveIf(save);
    }
    void Set(int index, T element, bool save = true) {
        value.at(index) = std::move(element);
        saveIf(save);
    }
    void Add(T element, bool save = true) {
        value.push_back(std::move(element));
        saveIf(save);
    }
    // Adds the element unless it is listed already.
    void AddOnce(T element) {
        if (!Contains(element)) Add(std::move(element));
    }
    void AddRange(std::vector<T> elements, bool save = true) {
        value.insert(value.end(), elements.begin(), elements.end());
        saveIf(save);
    }
    // Removes the first element that is equal.
    void Remove(const T& element, bool save = true) {
        if (const auto found = std::find(begin(), end(), element); found != end()) value.erase(found);
        saveIf(save);
    }
    void RemoveAt(int index, bool save = true) { RemoveRange(index, 1, save); }
    void RemoveRange(int index, int count, bool save = true) {
        if (index < 0 || count < 0 || count > Count() - index) checked::fail("a range outside the list was removed");
        value.erase(value.begin() + index, value.begin() + index + count);
        saveIf(save);
    }
    void Clear(bool save = true) { Set(std::vector<T>(), save); }

private:
    void saveIf(bool save) const {
        if (save) this->Save();
    }
};

}  // namespace DataCenter

template <class T>
struct fmt::formatter<DataCenter::Saved<T>> : fmt::formatter<T> {
    auto format(const DataCenter::Saved<T>& field, fmt::format_context& context) const {
        return fmt::formatter<T>::format(field.Get(), context);
    }
};
