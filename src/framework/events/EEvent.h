#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/events/EEventName.h"
#include "framework/events/EventListener.h"
#include "framework/singleton/GSingleton.h"

// The event bus. Listeners run newest first, and one that fails does not stop the others.
//
//   EEvent::ins().On(EEventName::OnSellProduct, {this, &TopBar::onSell});
//   EEvent::ins().Emit(EEventName::OnSellProduct, product.id);
//
// A listener takes exactly the arguments of its key, by value or by const reference.
class EEvent : public GSingleton<EEvent> {
public:
    void setup() override {}

    void On(EEventName key, EventListener listener) { AddMethod(key, std::move(listener)); }
    void Off(EEventName key, const EventListener& listener) { DelMethod(key, listener); }
    // A listener that is already subscribed is not added again. Those whose owners are gone are dropped.
    void AddMethod(EEventName key, EventListener listener);
    void DelMethod(EEventName key, const EventListener& listener);

    template <class... Args>
    void Emit(EEventName key, const Args&... args) {
        if (methods.contains(key))
            raise(key, std::array<EventArgument, sizeof...(Args)>{EventArgument(carried(args))...});
    }

private:
    // Literals travel as strings.
    template <class T>
    static decltype(auto) carried(const T& value) {
        if constexpr (std::is_convertible_v<const T&, const char*>) {
            return std::string(value);
        } else {
            return value;
        }
    }

    void raise(EEventName key, EventArguments arguments);
    bool isSubscribed(EEventName key, const EventListener& listener) const;

    std::unordered_map<EEventName, std::vector<EventListener>> methods;
};
