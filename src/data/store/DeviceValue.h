#pragma once

#include <string>

#include "platform/core/Fields.h"

// How values lie in the preferences store: an int, a float or a text as itself, a flag as 1 or 0, and everything
// else as its JSON text. Reading an entry that is missing or of another type keeps the value; bad JSON throws.
namespace DataCenter::DeviceValue {

void write(const std::string& key, int value);
void write(const std::string& key, float value);
void write(const std::string& key, bool value);
void write(const std::string& key, const std::string& value);

template <class T>
void write(const std::string& key, const T& value) {
    write(key, toJsonText(value));
}

// Whether the key holds a value of another type than `value` would be stored as.
bool holdsOtherType(const std::string& key, int value);
bool holdsOtherType(const std::string& key, float value);
bool holdsOtherType(const std::string& key, bool value);
bool holdsOtherType(const std::string& key, const std::string& value);
template <class T>
bool holdsOtherType(const std::string& key, const T&) {
    return holdsOtherType(key, std::string());
}

void read(const std::string& key, int& value);
void read(const std::string& key, float& value);
void read(const std::string& key, bool& value);
void read(const std::string& key, std::string& value);

template <class T>
void read(const std::string& key, T& value) {
    std::string text;
    read(key, text);
    if (!text.empty()) value = fromJsonText<T>(text);
}

}  // namespace DataCenter::DeviceValue
