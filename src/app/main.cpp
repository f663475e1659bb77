/*
 * Starts the desktop game from its command line. Each option's callback checks its text and stores
 * it in one DesktopGame::Options, or hands it to the log, while the line is being parsed; the game
 * is made from those options only after the whole line has been accepted. A callback refuses a
 * value by throwing, and main turns whatever is thrown into a message and an exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/DesktopGame.h"
#include "framework/settings/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {

// Bounds for either side of the window, in pixels, both of them allowed values.
constexpr int smallestSide = 160;
constexpr int largestSide = 8192;

// "1280x720" gives 1280 and 720. "1280" has one part instead of two, and "1280x100" has a side
// under 160, so both are refused.
void setSize(DesktopGame::Options& options, const std::string& text) {
    const auto sides = strings::split(text, 'x');
    const auto side = [&](size_t index) {
        // Text that is no number becomes 0, which lies below smallestSide, so the range test
        // refuses it too.
        const int pixels = sides.size() == 2 ? strings::parseInt(sides[index]).value_or(0) : 0;
        if (pixels >= smallestSide && pixels <= largestSide) return pixels;
        throw CLI::ValidationError("--size",
                                   fmt::format("expected WxH, each from {} to {}", smallestSide, largestSide));
    };
    options.width = side(0);
    options.height = side(1);
}

void setServer(DesktopGame::Options& options, const std::string& url) {
    try {
        // This set is here for its check: an invalid_argument from it is passed on as an error
        // that names the option. The game itself gets the address through the options.
        Settings().set("game_server", url);
    } catch (const std::invalid_argument& fault) {
        throw CLI::ValidationError("--server", fault.what());
    }
    options.server = url;
}

void setLogLevel(const std::string& name) {
    const auto level = Log::parseLevel(name);
    if (!level) throw CLI::ValidationError("--log", fmt::format("there is no level \"{}\"", name));
    Log::printFrom(*level);
}

}  // namespace

int main(int argc, char** argv) {
    DesktopGame::Options options;
    CLI::App commandLine("Kestrova, a cooking merge game.", "kestrova");
    // Shortens the options that take one text: the value's name is what the help shows, and the
    // callback runs during parse.
    const auto option = [&](const char* name, const char* value, const char* help,
                            const std::function<void(const std::string&)>& take) {
        commandLine.add_option_function<std::string>(name, take, help)->type_name(value);
    };
    commandLine.set_version_flag("--version", "Kestrova " + Settings::buildVersion());
    option("--profile", "DIR", "Keep the save and the settings in this folder",
           [&](const std::string& folder) { options.profile = folder; });
    option("--size", "WxH", "The window's size", [&](const std::string& size) { setSize(options, size); });
    option("--server", "URL", "Use this game server instead of a local one",
           [&](const std::string& url) { setServer(options, url); });
    option("--count-frames", "FILE", "Keep in this file how many frames have been shown, for measuring",
           [&](const std::string& file) { options.framesFile = file; });
    option("--frame-times", "FILE", "Write in this file when each frame was begun and shown, for measuring",
           [&](const std::string& file) { options.frameTimesFile = file; });
    option("--player", "LIB", "Let the player in this library play, for measuring",
           [&](const std::string& library) { options.player = library; });
    option("--log", "LEVEL", "Print from this level on: debug, info, warning, error, failure or off", setLogLevel);
    commandLine.add_option("--notification", options.notification, "Start as if opened from this notification")
        ->type_name("ID");
    commandLine.add_flag("--dev-panel", options.devPanel,
                         "Show the developer's test panel; F12, Pause or Menu hides and shows it");

    try {
        commandLine.parse(argc, argv);
        DesktopGame(options).run();
        return 0;
    } catch (const CLI::Success& helpOrVersion) {
        // Help and version also arrive as exceptions. Their type derives from std::exception, so
        // this handler has to stand before the general one, which would report them as problems
        // and return 1.
        return commandLine.exit(helpOrVersion);
    } catch (const std::exception& problem) {
        fmt::print(stderr, "kestrova: {}\n", problem.what());
        return 1;
    }
}
