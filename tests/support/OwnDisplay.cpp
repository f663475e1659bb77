/*
 * Runs an Xvfb server as a child process for the object's lifetime and reads its screen back
 * through Xlib. The constructor starts it and connects, openWindowsHere() points later windows at
 * it, and the destructor undoes both.
 */
#include "support/OwnDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* server = "/usr/bin/Xvfb";

}  // namespace

bool OwnDisplay::canStart() {
    return std::filesystem::exists(::server);
}

OwnDisplay::OwnDisplay(int width, int height) : width(width), height(height) {
    if (!canStart()) return;
    // The server takes a free display and tells which.
    int told[2];
    if (pipe(told) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    this->server = fork();
    if (this->server == 0) {
        close(told[0]);
        const std::string fd = std::to_string(told[1]);
        execl(::server, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached when execl() fails. _exit() skips the exit handlers that the child copied from
        // the test process.
        _exit(127);
    }
    // The parent must drop its writing end, or the read below would never see the end of the pipe
    // if the server died silently.
    close(told[1]);
    std::string number;
    char digit = 0;
    while (read(told[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(told[0]);
    // The display stays null here, so isOpen() is false; a child that did start is still stopped
    // by the destructor.
    if (this->server < 0 || number.empty()) return;
    name = ":" + number;
    display = XOpenDisplay(name.c_str());
}

OwnDisplay::~OwnDisplay() {
    if (opensWindows) displayBefore ? setenv("DISPLAY", displayBefore->c_str(), 1) : unsetenv("DISPLAY");
    if (display) XCloseDisplay(static_cast<Display*>(display));
    if (server > 0) {
        kill(server, SIGTERM);
        // Collects the ended child, which would otherwise remain as a zombie.
        waitpid(server, nullptr, 0);
    }
}

// Needs an open display. Red is taken from the high byte: 0xFF8000 becomes 255, 128, 0, 255.
std::vector<uint8_t> OwnDisplay::shown() const {
    Display* const open = static_cast<Display*>(display);
    // What was sent to the display before is drawn by the time it answers.
    XSync(open, False);
    XImage* const image = XGetImage(open, DefaultRootWindow(open), 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* const at = &bytes[(static_cast<size_t>(y) * width + x) * 4];
            at[0] = static_cast<uint8_t>(pixel >> 16);
            at[1] = static_cast<uint8_t>(pixel >> 8);
            at[2] = static_cast<uint8_t>(pixel);
            at[3] = 255;
        }
    }
    XDestroyImage(image);
    return bytes;
}

void OwnDisplay::openWindowsHere() {
    // An unset DISPLAY is remembered as no value, so the destructor unsets it again.
    if (const char* const shown = std::getenv("DISPLAY")) displayBefore = shown;
    setenv("DISPLAY", name.c_str(), 1);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    opensWindows = true;
}
