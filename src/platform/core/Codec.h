/*
 * Turns values into JSON and back, with the code chosen by type at compile time. readJson() and
 * writeJson() pass each value to its Codec, and the list, dictionary and nullable codecs call them
 * again for what they hold, which is how nested types are covered. The container readers fill a
 * local result and move it into place last, so a throw half way leaves the caller's value as it
 * was. Dictionary keys pass through keyText() and parseKey(), which have to agree on the text.
 */
#pragma once

#include <concepts>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Checked.h"
#include "platform/core/Enum.h"
#include "platform/core/Json.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Strings.h"

// How a type is read from and written to JSON. Numbers, flags, texts, enumerations, lists, dictionaries,
// `optional` and `shared_ptr` are covered here and records in Fields.h; specialise it for a form of your own.
// Null empties a text, list, dictionary, `optional` or `shared_ptr`; a value of the wrong kind throws.
template <class T>
struct Codec;

template <class T>
void readJson(const Json& source, T& value) {
    Codec<T>::read(source, value);
}

template <class T>
void writeJson(Json& target, const T& value) {
    Codec<T>::write(target, value);
}

// Throws for text that is not JSON or does not fit the type.
template <class T>
T fromJsonText(std::string_view text) {
    T value{};
    // The parsed document lives only until the end of this statement, so a codec must copy what it
    // wants to keep.
    readJson(*json::parse(text), value);
    return value;
}

template <class T>
std::shared_ptr<Json> toJson(const T& value) {
    auto result = json::makeNull();
    writeJson(*result, value);
    return result;
}

template <class T>
std::string toJsonText(const T& value) {
    return json::dump(*toJson(value));
}

// A dictionary key as text: an enumeration by its member's name, a number in decimal.
template <class Key>
std::string keyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        return enumName(key);
    } else if constexpr (std::is_arithmetic_v<Key>) {
        // For a float, fmt writes the shortest digits that read back as the same value, so 0.1f
        // becomes "0.1".
        return fmt::to_string(key);
    } else {
        return std::string(key);
    }
}

template <class Key>
Key parseKey(const std::string& text) {
    if constexpr (std::is_enum_v<Key>) {
        // Text that names no member throws, with the text in the message.
        return checked::require(parseEnum<Key>(text, true), "the member \"" + text + "\"");
    } else if constexpr (std::same_as<Key, int>) {
        return strings::toInt(text);
    } else if constexpr (std::same_as<Key, int64_t>) {
        return strings::toInt64(text);
    } else if constexpr (std::same_as<Key, float>) {
        return strings::toFloat(text);
    } else {
        // Further key types must convert from a string. A short, for one, has a keyText() but does
        // not compile here until it gets a branch of its own.
        return text;
    }
}

// bool is an integral type too; this full specialisation is preferred over the integer codec below
// and keeps flags from being handled as numbers.
template <>
struct Codec<bool> {
    static void read(const Json& source, bool& value) { value = json::asBool(source); }
    static void write(Json& target, bool value) { json::setBool(target, value); }
};

template <std::integral T>
struct Codec<T> {
    static void read(const Json& source, T& value) {
        // The upper bound is the smaller of the type's own and that of int64_t: 255 for a uint8_t,
        // but 9223372036854775807 for a uint64_t.
        constexpr auto most = std::min<uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<int64_t>::max());
        value = static_cast<T>(json::asInteger(source, std::numeric_limits<T>::min(), most));
    }
    static void write(Json& target, T value) { json::setInteger(target, static_cast<int64_t>(value)); }
};

template <>
struct Codec<float> {
    static void read(const Json& source, float& value) { value = static_cast<float>(json::asDouble(source)); }
    // Handed over as a float, because widened to a double 0.1f would already be
    // 0.10000000149011612.
    static void write(Json& target, float value) { json::setFloat(target, value); }
};

template <>
struct Codec<double> {
    static void read(const Json& source, double& value) { value = json::asDouble(source); }
    static void write(Json& target, double value) { json::setDouble(target, value); }
};

template <>
struct Codec<std::string> {
    static void read(const Json& source, std::string& value) { value = json::asString(source); }
    static void write(Json& target, const std::string& value) { json::setString(target, value); }
};

// Written as a number; read from a number or a member's name.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
    static void read(const Json& source, T& value) {
        if constexpr (NamedEnum<T>) {
            if (json::isString(source)) {
                value = parseKey<T>(json::asString(source));
                return;
            }
        }
        // The number is cast without a look at the members, so the result may be a value that has
        // no name.
        value = static_cast<T>(json::asInteger(source, INT32_MIN, INT32_MAX));
    }
    static void write(Json& target, T value) { json::setInteger(target, static_cast<int64_t>(value)); }
};

template <class List>
struct ListCodec {
    static void read(const Json& source, List& list) {
        List result;
        const size_t count = json::isNull(source) ? 0 : json::elementCount(source);
        for (size_t i = 0; i < count; ++i) {
            typename List::value_type element{};
            readJson(json::element(source, i), element);
            // Nobody who walks a list of shared records expects a gap in it.
            if constexpr (requires { Codec<typename List::value_type>::isNullableRecord; }) {
                // [a, null, b] becomes a list of two, so positions after a gap shift down.
                // Optionals and raw Json values lack the marker and keep their empty entries.
                if (!element) continue;
            }
            result.push_back(std::move(element));
        }
        list = std::move(result);
    }
    static void write(Json& target, const List& list) {
        // Set before the loop so that an empty list still comes out as an array, not as the null
        // that toJson() starts from.
        json::setArray(target);
        for (const auto& element : list) writeJson<typename List::value_type>(json::addElement(target), element);
    }
};

template <class T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {};

template <class T>
struct Codec<std::deque<T>> : ListCodec<std::deque<T>> {};

template <class Key, class Value>
struct Codec<OrderedMap<Key, Value>> {
    static void read(const Json& source, OrderedMap<Key, Value>& map) {
        OrderedMap<Key, Value> result;
        const size_t count = json::isNull(source) ? 0 : json::memberCount(source);
        for (size_t i = 0; i < count; ++i) {
            // The value is read straight into its entry in the local map. A key that parseKey()
            // rejects ends the whole read, and the caller's map keeps its old content.
            readJson(json::memberValue(source, i), result.getOrAdd(parseKey<Key>(json::memberName(source, i))));
        }
        map = std::move(result);
    }
    static void write(Json& target, const OrderedMap<Key, Value>& map) {
        json::setObject(target);
        for (const auto& [key, value] : map) writeJson(json::addMember(target, keyText(key)), value);
    }
};

template <class Holder, class T>
struct NullableCodec {
    static void read(const Json& source, Holder& holder) {
        Holder result;
        if (!json::isNull(source)) {
            if constexpr (std::same_as<Holder, std::optional<T>>) {
                result.emplace();
            } else {
                // A new object for each read: others who share the old record do not see it
                // change, and fields from before are not merged with the new ones.
                result = std::make_shared<T>();
            }
            readJson(source, *result);
        }
        holder = std::move(result);
    }
    static void write(Json& target, const Holder& holder) {
        holder ? writeJson(target, *holder) : json::setNull(target);
    }
};

template <class T>
struct Codec<std::optional<T>> : NullableCodec<std::optional<T>, T> {};

template <class T>
struct Codec<std::shared_ptr<T>> : NullableCodec<std::shared_ptr<T>, T> {
    // ListCodec tests only that this name exists, so setting it to false would not switch the
    // skipping of nulls off.
    static constexpr bool isNullableRecord = true;
};

// A value of any shape, kept as it came; empty for null.
template <>
struct Codec<std::shared_ptr<Json>> {
    static void read(const Json& source, std::shared_ptr<Json>& value) {
        value = json::isNull(source) ? nullptr : json::makeNull();
        // A copy of its own, since the source document may be gone right after the read, as it is
        // in fromJsonText().
        if (value) json::copy(*value, source);
    }
    static void write(Json& target, const std::shared_ptr<Json>& value) {
        value ? json::copy(target, *value) : json::setNull(target);
    }
};
