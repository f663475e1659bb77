/*
 * Logs one of three messages, for no network, mobile data or Wi-Fi, and returns the same reachable
 * flag that picked the message.
 */
#include "config/UpdateVersion.h"

#include "platform/Host.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

bool UpdateVersion::IsNetworkReachability() {
    const Device& device = Host::device();
    if (!device.reachable) {
        Log::debug("当前没有联网，请您先联网后再进行操作！");
    } else if (device.onCarrierData) {
        Log::debug("当前使用的是移动网络，是否继续更新？");
    } else {
        Log::debug("当前使用的是：WiFi，请放心更新！");
    }
    return device.reachable;
}
