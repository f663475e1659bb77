#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/vendors/AdService.h"
#include "platform/vendors/Journal.h"

class Node;

// Stands in for the ad service with the game's own house ads. Its calls go into the journal.
class LocalAds final : public AdService {
public:
    // What becomes of a full-screen ad. All but the first end in the next frame, with nothing drawn.
    enum class Script { Show, Watch, CloseEarly, Fail, Silence };

    explicit LocalAds(Journal journal) : journal(std::move(journal)) {}

    void setUserId(const std::string& id) override { userId = id; }
    void setPayerSegment(double totalPaid) override;
    void initialise(const std::string& appKey, Listener reports) override;
    void startQualityMonitor(const std::string& appKey, const std::string& userId,
                             Callback<const std::string&> onResult) override;
    void setPaused(bool paused) override;

    void loadBanner(BannerSize size) override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    bool isBannerShown() const;

    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady; }
    void showInterstitial() override;

    bool isVideoAvailable() const override { return hasAds; }
    void showVideo(const std::string& placement) override;

    Journal journal;
    Listener listener;
    // The device id, a guest's credential, so it stays out of the journal.
    std::string userId;
    Script script = Script::Show;
    // Off, every load fails and no video is available.
    bool hasAds = true;

private:
    void play(const char* adUnit, const std::string& placement, Callback<> onWatched, Callback<> onClosed,
              Callback<const std::string&> onFailed);
    void reportImpression(const char* adUnit, const std::string& placement);

    Ref<Node> banner;
    bool interstitialReady = false;
    // The full-screen ad's large pictures, held ready on the graphics card once the service has ads, as a service
    // loads its next ad before it is asked to show it.
    std::vector<std::shared_ptr<const void>> adPictures;
};
