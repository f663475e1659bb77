#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Callback.h"

// A list of callbacks that are called oldest first, each on its own: one that fails does not stop the others.
// A listener added during a call waits for the next; one removed during it is skipped.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adding a callback that is already listed does nothing.
    void add(Callback<Args...> listener) {
        if (!listener || contains(listener)) return;
        if (!listeners) listeners = std::make_shared<List>();
        std::erase_if(*listeners, [](const auto& other) { return other.ownerGone(); });
        listeners->push_back(std::move(listener));
    }
    void remove(const Callback<Args...>& listener) {
        if (listeners) std::erase(*listeners, listener);
    }
    void clear() {
        if (listeners) listeners->clear();
    }
    // Makes this the only listener.
    void replace(Callback<Args...> listener) {
        clear();
        add(std::move(listener));
    }

    bool empty() const { return !listeners || listeners->empty(); }
    bool contains(const Callback<Args...>& listener) const { return listeners && holds(*listeners, listener); }

    void operator()(Args... args) const {
        if (empty()) return;
        const auto live = listeners;  // a listener may destroy the signal itself
        for (const auto& listener : List(*live)) {
            if (holds(*live, listener)) listener(args...);
        }
    }

private:
    using List = std::vector<Callback<Args...>>;

    static bool holds(const List& list, const Callback<Args...>& listener) {
        return std::find(list.begin(), list.end(), listener) != list.end();
    }

    std::shared_ptr<List> listeners;
};
