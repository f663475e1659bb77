#pragma once

#include "platform/core/PerRun.h"
#include "platform/scene/Component.h"

// Wraps the ad service. There are adverts only while its component is in the scene.
class AdManager : public Component {
public:
    static Ref<AdManager> instance() { return *live; }
    static bool HasAd() { return static_cast<bool>(*live); }

    void SdkInitialized();
    void tryLoadInterstitials();
    void bannerShow();
    void bannerDestroy();

private:
    static inline PerRun<Ref<AdManager>> live;
};
