/*
 * Checks an event's arguments against a listener's parameters, the count first, so that the walk
 * over both lists stays in range.
 */
#include "framework/events/EventListener.h"

#include "platform/core/Checked.h"

void EventArgument::requireTypes(EventArguments arguments, std::initializer_list<Type> parameters) {
    if (arguments.size() != parameters.size()) {
        checked::fail(
            fmt::format("a listener with {} parameters was given {} arguments", parameters.size(), arguments.size()));
    }
    auto argument = arguments.begin();
    for (const Type parameter : parameters) {
        // Types match by the address of their name; the second comparison lets a T* argument reach
        // a const T* parameter.
        if (parameter != argument->type && parameter != argument->readOnlyType) {
            checked::fail(fmt::format("a listener that takes {} was given {}", *parameter, *argument->type));
        }
        ++argument;
    }
}
