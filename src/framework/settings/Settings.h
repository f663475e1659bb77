#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What an operator or a player may set without building the game. Settings.cpp describes each value, and writes
// those descriptions into the settings file.
struct Settings {
    // The running game's settings, with every address and secret filled in.
    static const Settings& current();
    static void makeCurrent(Settings settings);

    // Reads the file, after writing a commented one if there is none. Throws one line that says what is wrong.
    static Settings load(const std::filesystem::path& file);

    // Sets a value by its name in the file. Throws std::invalid_argument for an unknown name or a bad value.
    void set(std::string_view name, std::string_view value);
    // Writes one value into the file, in place of its line or its commented default, and keeps the rest as it was.
    static void store(const std::filesystem::path& file, std::string_view name, std::string_view value);

    // Fills the addresses that were left empty from `gameServer`.
    void deriveAddresses();

    std::string productName = "Kestrova";
    std::string applicationId = "com.kestrova.game";
    std::string appVersion = buildVersion();

    // Addresses such as "http://127.0.0.1:8750", with no slash at the end; `imagesUrl` alone ends in "/images/".
    std::string gameServer;
    std::string secondGameServer;
    std::string timeServer;
    std::string contentServer;
    std::string imagesUrl;

    std::string clientId = "Kestrova";
    std::string signingSecret;
    std::string serviceToken;
    std::string bundleKey = "kestrova-bundles1";

    std::string helpUrl = "https://kestrova.example/help";
    std::string storeUrl = "https://kestrova.example/store/details";
    std::string privacyUrl = "https://kestrova.example/privacy";
    std::string termsUrl = "https://kestrova.example/terms";
    std::string socialPageUrl = "https://kestrova.example/follow";
    std::string socialPageId = "kestrova";
    std::string supportMail = "support@kestrova.example";

    std::string signInToken;
    std::string signInName;
    std::string conversionData;
    std::string attributionDevKey;
    std::string attributionAppId;
    std::string adAppKey;
    std::string adQualityKey;

    // "x,y,width,height" in screen points, where the window was last left.
    std::string window;

    // "on" places the developer's test panel over the game.
    std::string devPanel = "off";
    bool showsDevPanel() const { return devPanel == "on"; }

    static std::string buildVersion();
};
