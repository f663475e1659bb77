#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"

// Attaches a value of each kind to any object: a `Ref`, an `Object*` or a shared record.
namespace ObjectExtend {

// An object's identity, which keeps the object no longer than its other holders do. Holding it keeps that identity
// from passing to a later object at the same address, and tells once the object is gone.
struct Identity {
    Identity(const AnyRef& object) : handle(object) {}
    Identity(const Object* object) : handle(object, object) {}
    template <class T>
    Identity(const std::shared_ptr<T>& record) : record(record), recordAddress(record.get()) {}

    const void* address() const { return recordAddress ? recordAddress : handle.identity(); }
    bool isGone() const { return recordAddress ? record.expired() : handle.expired(); }

    AnyRef handle;
    std::weak_ptr<const void> record;
    const void* recordAddress = nullptr;
};

struct CustomData {
    std::shared_ptr<void> object;
    std::optional<std::string> text;
    std::optional<int> integer;
    std::optional<float> number;
};

// The values of the object, which are made when it has none yet.
CustomData& attachedTo(const Identity& obj);

// Returns the object, so that calls can be chained.
template <class Holder, class Data>
const Holder& SetCustomData(const Holder& obj, const Data& data) {
    CustomData& attached = attachedTo(obj);
    if constexpr (std::is_integral_v<Data>) {
        attached.integer = data;
    } else if constexpr (std::is_floating_point_v<Data>) {
        attached.number = data;
    } else if constexpr (std::is_constructible_v<std::string, const Data&>) {
        attached.text = data;
    } else {
        attached.object = data;
    }
    return obj;
}

std::shared_ptr<void> GetCustomData(const Identity& obj);
std::optional<std::string> GetCustomString(const Identity& obj);
int GetCustomInt(const Identity& obj);
float GetCustomFloat(const Identity& obj);
// Removes one value: the first there is of object, string, int and float.
void ClearCustomData(const Identity& obj);
// The objects that have values, those gone included until they are swept out.
size_t attachedCount();

}  // namespace ObjectExtend
