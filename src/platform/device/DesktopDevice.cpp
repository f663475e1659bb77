/*
 * Fills in the machine, system, language and region at construction, and opens addresses by
 * starting xdg-open as a child process. The outcome is learnt in two stages: launch returns
 * whether the child started, and a detached thread waits for its exit status and reports a failure
 * through cannotOpen.
 */
#include "platform/device/DesktopDevice.h"

#include <SDL_clipboard.h>
#include <SDL_locale.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/Host.h"
#include "platform/core/Log.h"

namespace {

constexpr std::pair<std::string_view, const char*> LanguageNames[] = {
    {"en", "English"}, {"fr", "French"},  {"de", "German"},  {"ja", "Japanese"},   {"ko", "Korean"},
    {"ru", "Russian"}, {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"},
};

std::string languageName(std::string_view code, std::string_view region) {
    if (code == "zh") {
        // The script is judged by region alone: TW, HK and MO give traditional, and a missing
        // region, which the constructor turns into US, gives simplified.
        return region == "TW" || region == "HK" || region == "MO" ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [known, name] : LanguageNames) {
        if (known == code) return name;
    }
    return "Unknown";
}

}  // namespace

DesktopDevice::DesktopDevice() {
    utsname system{};
    uname(&system);
    model = fmt::format("Desktop {}", system.machine);
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);

    // SDL returns one allocation that holds the list and its strings, most preferred first, so it
    // must live until both values are copied below.
    const std::unique_ptr<SDL_Locale, void (*)(void*)> locale(SDL_GetPreferredLocales(), SDL_free);
    region = locale && locale->country ? locale->country : "US";
    systemLanguage = languageName(locale && locale->language ? locale->language : "en", region);
}

void DesktopDevice::setClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::warning("Cannot copy to the clipboard: {}", SDL_GetError());
}

bool DesktopDevice::launch(const std::string& url) {
    std::string opener = "xdg-open";
    std::string address = url;
    char* const arguments[] = {opener.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        Log::warning("Cannot open addresses: {} is not installed", opener);
        return false;
    }
    // The opener may live as long as the browser it starts. It ends with a failure when it found no program for
    // the address, which is the common case on a desktop without a browser or mail program.
    std::thread([child, url] {
        int status = 0;
        // Waiting also reaps the child, which would otherwise stay as a zombie while the game
        // runs.
        if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        Log::warning("xdg-open could not open {}", url.substr(0, url.find('?')));
        Host::post([url] { Host::device().cannotOpen(url); });
    }).detach();
    return true;
}
