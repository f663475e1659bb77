#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Callback.h"

// One value of an event, lent to the listeners for the length of the call.
class EventArgument {
public:
    // A type is known by the address of its name.
    using Type = const std::string_view*;
    template <class T>
    static constexpr std::string_view typeName = fullNameOf<T>();

    template <class T>
    explicit EventArgument(const T& value) : address(&value), type(&typeName<T>), readOnlyType(type) {}
    template <class T>
    explicit EventArgument(T* const& value) : address(&value), type(&typeName<T*>), readOnlyType(&typeName<const T*>) {}

    template <class T>
    const T& as() const {
        return *static_cast<const T*>(address);
    }

    // Throws unless a listener with these parameter types can take the arguments.
    static void requireTypes(std::span<const EventArgument> arguments, std::initializer_list<Type> parameters);

private:
    const void* address;
    Type type;
    Type readOnlyType;
};

using EventArguments = std::span<const EventArgument>;

// A `Callback` with any parameters, written the same way and equal in the same cases.
class EventListener {
    template <class Function>
    struct Signature : Signature<decltype(&Function::operator())> {};
    template <class Result, class... Args>
    struct Signature<Result (*)(Args...)> {
        using Typed = Callback<Args...>;
    };
    template <class Result, class Class, class... Args>
    struct Signature<Result (Class::*)(Args...)> : Signature<Result (*)(Args...)> {};
    template <class Result, class Class, class... Args>
    struct Signature<Result (Class::*)(Args...) const> : Signature<Result (*)(Args...)> {};

public:
    EventListener() = default;

    template <class... Args>
    EventListener(Callback<Args...> callback)
        : typed(callback), unpack([callback](EventArguments arguments) {
              EventArgument::requireTypes(arguments, {&EventArgument::typeName<std::remove_cvref_t<Args>>...});
              callWith(callback, arguments, std::index_sequence_for<Args...>{});
          }) {}

    template <class Function>
    requires(!std::derived_from<Function, AnyCallback> && !std::same_as<Function, EventListener>)
        EventListener(Function function)
        : EventListener(typename Signature<Function>::Typed(std::move(function))) {}

    template <class Owner, class Function>
    EventListener(const Owner& owner, Function function)
        : EventListener(typename Signature<Function>::Typed(owner, std::move(function))) {}

    const AnyCallback& callback() const { return typed; }
    // Arguments that do not fit are logged like any other failure.
    void operator()(EventArguments arguments) const { unpack(arguments); }
    bool operator==(const EventListener& other) const { return typed == other.typed; }

private:
    template <class... Args, size_t... index>
    static void callWith(const Callback<Args...>& callback, [[maybe_unused]] EventArguments arguments,
                         std::index_sequence<index...>) {
        callback(arguments[index].template as<std::remove_cvref_t<Args>>()...);
    }

    AnyCallback typed;
    Callback<EventArguments> unpack;
};
