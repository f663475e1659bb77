#include "support/OwnDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

constexpr const char* server = "/usr/bin/Xvfb";

}  // namespace

OwnDisplay::OwnDisplay(int width, int height) : width(width), height(height) {
    if (!std::filesystem::exists(::server)) return;
    const int number = 600 + getpid() % 300;
    name = ":" + std::to_string(number);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    this->server = fork();
    if (this->server == 0) {
        execl(::server, "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    constexpr int tries = 100;
    for (int wait = 0; wait < tries && !std::filesystem::exists(socket); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    display = XOpenDisplay(name.c_str());
}

OwnDisplay::~OwnDisplay() {
    if (display) XCloseDisplay(static_cast<Display*>(display));
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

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
