/*
 * Maps each basic type to a preferences entry, with flags sharing the integer form. A read passes
 * the present value as the fallback, so a missing entry leaves it unchanged.
 */
#include "data/store/DeviceValue.h"

#include "platform/Host.h"
#include "platform/storage/Preferences.h"

namespace DataCenter::DeviceValue {

void write(const std::string& key, int value) {
    Host::preferences().setInt(key, value);
}

void write(const std::string& key, float value) {
    Host::preferences().setFloat(key, value);
}

void write(const std::string& key, bool value) {
    Host::preferences().setInt(key, value ? 1 : 0);
}

void write(const std::string& key, const std::string& value) {
    Host::preferences().setString(key, value);
}

// A key of another type reads as whichever fallback it is given.
bool holdsOtherType(const std::string& key, int) {
    // Two reads with different fallbacks tell a stored value from a fallback. A stored 0 gives 0
    // and 0, so the second test fails; a stored text gives 0 and 1, which shows another type. One
    // read could not tell a real 0 from the fallback.
    const Preferences& stored = Host::preferences();
    return stored.has(key) && stored.getInt(key, 0) == 0 && stored.getInt(key, 1) == 1;
}

bool holdsOtherType(const std::string& key, float) {
    const Preferences& stored = Host::preferences();
    return stored.has(key) && stored.getFloat(key, 0) == 0 && stored.getFloat(key, 1) == 1;
}

bool holdsOtherType(const std::string& key, bool) {
    // The literal 0 selects the integer overload, since flags are stored as integers.
    return holdsOtherType(key, 0);
}

bool holdsOtherType(const std::string& key, const std::string&) {
    const Preferences& stored = Host::preferences();
    return stored.has(key) && stored.getString(key, "0") == "0" && stored.getString(key, "1") == "1";
}

void read(const std::string& key, int& value) {
    value = Host::preferences().getInt(key, value);
}

void read(const std::string& key, float& value) {
    value = Host::preferences().getFloat(key, value);
}

void read(const std::string& key, bool& value) {
    // Only 1 counts as true; a stored 2 reads as false.
    value = Host::preferences().getInt(key, value ? 1 : 0) == 1;
}

void read(const std::string& key, std::string& value) {
    value = Host::preferences().getString(key, value);
}

}  // namespace DataCenter::DeviceValue
