#include "framework/events/EEvent.h"

#include "framework/events/ActionExtend.h"
#include "platform/core/Lists.h"

// Screens that are gone without unsubscribing leave listeners that can never run again. They give way here, since
// a key that is seldom raised would otherwise gather one for every opening of such a screen.
void EEvent::AddMethod(EEventName key, EventListener listener) {
    if (isSubscribed(key, listener)) return;
    std::vector<EventListener>& listeners = methods[key];
    std::erase_if(listeners, [](const EventListener& other) { return other.callback().ownerGone(); });
    listeners.push_back(std::move(listener));
}

void EEvent::DelMethod(EEventName key, const EventListener& listener) {
    const auto listeners = methods.find(key);
    if (listeners == methods.end()) return;
    std::erase(listeners->second, listener);
    if (listeners->second.empty()) methods.erase(listeners);
}

void EEvent::raise(EEventName key, EventArguments arguments) {
    const std::vector<EventListener> atStart = methods.at(key);
    for (auto listener = atStart.rbegin(); listener != atStart.rend(); ++listener) {
        if (!isSubscribed(key, *listener)) continue;
        ActionExtend::DynamicInvokeSafe(*listener, arguments);
        if (listener->callback().ownerGone()) DelMethod(key, *listener);
    }
}

bool EEvent::isSubscribed(EEventName key, const EventListener& listener) const {
    const auto listeners = methods.find(key);
    return listeners != methods.end() && lists::contains(listeners->second, listener);
}
