#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

// Finds an interface's default implementation by name: `Account` for `IAccount`, in the same namespace.
namespace InterfaceExtend {

using Factory = std::unique_ptr<Object> (*)();

void registerClass(std::string_view fullName, Factory factory);
std::unique_ptr<Object> createDefaultOf(std::string_view interfaceName);

// Makes a class known by its name.
template <class T>
void registerClass() {
    registerClass(fullNameOf<T>(), []() -> std::unique_ptr<Object> { return std::make_unique<T>(); });
}

// Nothing when no such class is registered, or when it is not a T.
template <class T>
std::shared_ptr<T> GetInterfaceDefaultExtend() {
    return std::dynamic_pointer_cast<T>(std::shared_ptr<Object>(createDefaultOf(fullNameOf<T>())));
}

}  // namespace InterfaceExtend
