/*
 * Passes calls on to the native social service once a bridge has started. Until then, or where
 * there is no such service, it uses the device or does nothing.
 */
#include "services/NativeBridge.h"

#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/vendors/SocialService.h"

COMPONENT(NativeBridge);

namespace {

PerRun<Ref<NativeBridge>> instance;

// Null until a bridge has started.
SocialService* native() {
    return *instance ? Host::social() : nullptr;
}

}  // namespace

void NativeBridge::start() {
    // The first bridge stays in charge; a later one removes itself.
    if (*instance) return self().destroy();
    *instance = this;
}

void NativeBridge::FacebookLogEvent(const std::string& key) {
    if (native()) native()->logAppEvent(key);
}

std::string NativeBridge::GetCountryCode() {
    return native() ? native()->countryCode() : Host::device().region;
}

bool NativeBridge::OpenFaceBookURL(const std::string& facebookURL, const std::string& facebookPageId) {
    // The native result is passed back, while the fallback ignores the page id and reports true.
    if (native()) return native()->openPage(facebookURL, facebookPageId);
    Host::device().openUrl(facebookURL);
    return true;
}
