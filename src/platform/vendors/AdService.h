#pragma once

#include <string>

#include "platform/core/Callback.h"

struct AdImpression;

// The service that supplies and shows ads. It reports on the main thread, and never from inside a call.
class AdService {
public:
    // A failure comes with the service's own words for it, which may be none.
    struct Listener {
        Callback<> onBannerLoaded;
        Callback<const std::string&> onBannerLoadFailed;
        Callback<> onInterstitialReady;
        Callback<const std::string&> onInterstitialLoadFailed;
        Callback<> onInterstitialClosed;
        Callback<const std::string&> onInterstitialShowFailed;
        Callback<bool> onVideoAvailabilityChanged;
        // These two may come in either order.
        Callback<> onVideoRewarded;
        Callback<> onVideoClosed;
        Callback<const std::string&> onVideoShowFailed;
        Callback<const AdImpression*> onImpression;
    };

    // A smart banner is as wide as the screen.
    enum class BannerSize { Standard, Smart };

    virtual ~AdService() = default;

    virtual void setUserId(const std::string& id) = 0;
    // Marks the player as one who has paid that many US dollars in all.
    virtual void setPayerSegment(double totalPaid) = 0;
    virtual void initialise(const std::string& appKey, Listener listener) = 0;
    // Starts the companion that watches the ads' quality. `onResult` is given the error, or an empty text.
    virtual void startQualityMonitor(const std::string& appKey, const std::string& userId,
                                     Callback<const std::string&> onResult) = 0;
    virtual void setPaused(bool paused) = 0;

    // The banner lies along the bottom of the screen.
    virtual void loadBanner(BannerSize size) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;

    virtual bool isVideoAvailable() const = 0;
    virtual void showVideo(const std::string& placement) = 0;
};
