/*
 * Keeps a table of factories by full class name and derives the class to make from the interface's
 * name. A class must be registered before it is asked for.
 */
#include "framework/utils/InterfaceExtend.h"

#include <map>

#include "platform/core/Log.h"

namespace InterfaceExtend {
namespace {

// Built on first use, so registrations during static initialisation find it ready.
std::map<std::string, Factory>& factories() {
    static std::map<std::string, Factory> byName;
    return byName;
}

}  // namespace

void registerClass(std::string_view fullName, Factory factory) {
    factories()[std::string(fullName)] = factory;
}

std::unique_ptr<Object> createDefaultOf(std::string_view interfaceName) {
    std::string className(interfaceName);
    // Without a ':' `rfind` gives `npos`, and adding 1 wraps it to 0, the start of the name.
    const size_t ownName = className.rfind(':') + 1;
    if (className[ownName] == 'I') className.erase(ownName, 1);

    const auto factory = factories().find(className);
    if (factory == factories().end()) {
        Log::error("Don't have interface [ {} ] default extend [ {} ]", interfaceName, className);
        return nullptr;
    }
    Log::info("Get interface [ {} ] default extend [ {} ] succ", interfaceName, className);
    return factory->second();
}

}  // namespace InterfaceExtend
