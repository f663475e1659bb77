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

void read(const std::string& key, int& value) {
    value = Host::preferences().getInt(key, value);
}

void read(const std::string& key, float& value) {
    value = Host::preferences().getFloat(key, value);
}

void read(const std::string& key, bool& value) {
    value = Host::preferences().getInt(key, value ? 1 : 0) == 1;
}

void read(const std::string& key, std::string& value) {
    value = Host::preferences().getString(key, value);
}

}  // namespace DataCenter::DeviceValue
