#pragma once

#include <concepts>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"

// The part of `Callback` that does not depend on its arguments.
class AnyCallback {
public:
    AnyCallback() = default;
    AnyCallback(const AnyCallback& other);
    AnyCallback(AnyCallback&& other) noexcept;
    AnyCallback& operator=(AnyCallback other) noexcept;
    ~AnyCallback();

    // True when there is something to call, even if its owner is gone.
    explicit operator bool() const { return target != nullptr; }
    bool ownerGone() const { return target && target->owner.expired(); }
    // Equal when owner and method are, or when one is a copy of the other.
    bool operator==(const AnyCallback& other) const;

protected:
    struct Target {
        virtual ~Target() = default;

        AnyRef owner;
        unsigned char method[2 * sizeof(void*)] = {};
        bool hasMethod = false;
        int holders = 1;
    };

    Target* target = nullptr;
};

// Something to call later: for events, timers, tweens, loads and buttons.
//
//   {this, &Order::tick}     a method; equal to any other callback for the same object and method
//   {this, [this] { ... }}   a lambda that does not run once its owner is gone; equal only to its copies
//   [id, card] { ... }       no owner: it always runs, so it captures only values and `Ref`s
//
// Calling it is always safe: an empty or orphaned callback does nothing, and a failure is logged and stops there.
template <class... Args>
class Callback : public AnyCallback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
    requires(!std::derived_from<Function, AnyCallback> && std::invocable<Function&, Args...>)
        Callback(Function function) {
        bind({}, std::move(function));
    }

    template <class Owner, class Function>
    Callback(Owner* owner, Function function) {
        static_assert(std::derived_from<Owner, Object>, "The owner of a callback must derive from Object");
        if (!owner) return;
        if constexpr (std::is_member_function_pointer_v<Function>) {
            bind(Ref<Owner>(owner),
                 [owner, function](Args... args) { (owner->*function)(std::forward<Args>(args)...); });
            identifyBy(function);
        } else {
            bind(Ref<Owner>(owner), std::move(function));
        }
    }

    template <class Owner, class Function>
    Callback(const Ref<Owner>& owner, Function function) : Callback(owner.get(), std::move(function)) {}

    void operator()(Args... args) const {
        try {
            callUnguarded(std::forward<Args>(args)...);
        } catch (const std::exception& problem) {
            Log::caught(problem);
        }
    }

    // For callers that deal with a failure themselves.
    void callUnguarded(Args... args) const {
        if (!target || ownerGone()) return;
        const Callback keptAlive = *this;  // the call may well replace the field that holds it
        static_cast<Typed*>(keptAlive.target)->call(std::forward<Args>(args)...);
    }

private:
    struct Typed : Target {
        virtual void call(Args... args) = 0;
    };

    template <class Function>
    struct Bound final : Typed {
        explicit Bound(Function&& function) : function(static_cast<Function&&>(function)) {}
        void call(Args... args) override { function(static_cast<Args&&>(args)...); }
        Function function;
    };

    template <class Function>
    void bind(const AnyRef& owner, Function function) {
        if constexpr (std::is_pointer_v<Function>) {
            target = new Bound<Function>(+function);
            identifyBy(function);
        } else {
            target = new Bound<Function>(static_cast<Function&&>(function));
        }
        target->owner = owner;
    }

    template <class Method>
    void identifyBy(Method method) {
        static_assert(sizeof method <= sizeof target->method);
        std::memcpy(target->method, &method, sizeof method);
        target->hasMethod = true;
    }
};
