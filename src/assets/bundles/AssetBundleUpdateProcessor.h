#pragma once

#include <string>

#include "platform/core/Generator.h"
#include "platform/core/Ref.h"

namespace Velmo::AssetBundles {
struct UpdateInfo;
}

// Drives the bundle update from the start-up's loading steps. Every failure ends it quietly.
class AssetBundleUpdateProcessor : public Object {
public:
    static std::string GetUpdateServerRoot();

    // The loading step: asks for the newest version number and, if it is higher, pushes the update as a process.
    static Generator<float> LoadVersionInfo();
    // The update, yielding the share of its bytes that has arrived.
    static Generator<float> CheckUpdate();

private:
    void OnUpdateNeeded(uint32_t totalSize);
    void OnOneUpdated(const Velmo::AssetBundles::UpdateInfo& info);
    void UpdateFinished(const Velmo::AssetBundles::UpdateInfo& info);

    float updateProgress = 0;
    bool updateFinished = false;
};
