#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class AdService;
class AnalyticsService;
class AttributionService;
class Audio;
class Clock;
class CrashReportService;
class Device;
class HttpClient;
class NotificationService;
class Preferences;
class SocialService;

// The machine under one run of the game. There is one at a time, and game code reaches it through the static
// functions, which throw when no game is running.
class Host {
public:
    // What is plugged in from outside, real or recording. All of it outlives the Host.
    struct Devices {
        std::filesystem::path dataFolder;
        std::filesystem::path packedFolder;
        Clock* clock = nullptr;
        Device* device = nullptr;
        Audio* audio = nullptr;
        AdService* ads = nullptr;
        AnalyticsService* analytics = nullptr;
        AttributionService* attribution = nullptr;
        CrashReportService* crashReports = nullptr;
        NotificationService* notifications = nullptr;
        SocialService* social = nullptr;  // May stay null.
    };

    explicit Host(Devices devices);
    ~Host();

    // Delivers what has arrived since the last frame: work handed over with post(), then HTTP replies.
    void beginFrame();
    // Commits the frame's preferences.
    void endFrame();

    static bool isRunning();

    // The folder that keeps the save and everything downloaded.
    static const std::filesystem::path& dataFolder();
    // The read-only content that came with the program.
    static const std::filesystem::path& packedFolder();

    static Preferences& preferences();
    static HttpClient& http();
    static Clock& clock();
    static Device& device();
    static Audio& audio();
    static AdService& ads();
    static AnalyticsService& analytics();
    static AttributionService& attribution();
    static CrashReportService& crashReports();
    static NotificationService& notifications();
    // Null on a build without a native side.
    static SocialService* social();

    // Runs the work on the main thread at the start of the next frame. Any thread may call this; with no game
    // running, the work is dropped.
    static void post(std::function<void()> work);

private:
    static Host& running();

    Devices devices;
    std::unique_ptr<Preferences> store;
    std::unique_ptr<HttpClient> client;
    std::vector<std::function<void()>> handedOver;
};
