#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

bool Device::openUrl(const std::string& url) {
    const std::string lower = strings::toLower(url);
    if (lower.starts_with("www.")) return launch("https://" + url);
    if (lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:"))
        return launch(url);
    // Links arrive in mails and notices, and the system's opener would also run local files.
    Log::warning("Not a web or mail address: {}", url);
    return false;
}

RecordingDevice::RecordingDevice() {
    model = "Headless";
    operatingSystem = "None";
    systemLanguage = "English";
    region = "US";
}

bool RecordingDevice::launch(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}
