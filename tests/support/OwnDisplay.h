#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A display of its own, for as long as it lives, that a window can be opened on and what it shows read back. None
// where there is no Xvfb.
class OwnDisplay {
public:
    OwnDisplay(int width, int height);
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // Whether the machine has the server that it runs.
    static bool canStart();
    bool isOpen() const { return display != nullptr; }
    // What the display shows from its top left corner, as red, green, blue and opaque bytes.
    std::vector<uint8_t> shown() const;

    // The name that a program opens it by.
    std::string name;

    // Makes it the one that windows open on, with SDL to choose its video driver anew, for as long as it lives.
    void openWindowsHere();

private:
    int width, height;
    bool opensWindows = false;
    std::optional<std::string> displayBefore;
    pid_t server = -1;
    void* display = nullptr;
};
