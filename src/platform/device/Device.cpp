#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

bool Device::openUrl(const std::string& url) {
    const std::string lower = strings::toLower(url);
    const std::string address = lower.starts_with("www.") ? "https://" + url : url;
    // A changed address already has its scheme. Prefixes are compared in lower case, but the
    // original spelling is launched.
    if (address != url || lower.starts_with("https://") || lower.starts_with("http://") ||
        lower.starts_with("mailto:")) {
        if (launch(address)) return true;
        cannotOpen(address);
        return false;
    }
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
    if (canOpen) openedUrls.push_back(url);
    return canOpen;
}
