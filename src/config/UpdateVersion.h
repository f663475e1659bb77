#pragma once

struct UpdateVersion {
    // Whether the device is on any network.
    static bool IsNetworkReachability();
};
