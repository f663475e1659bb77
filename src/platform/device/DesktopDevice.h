#pragma once

#include "platform/device/Device.h"

// The Linux desktop: facts from the kernel and the locale, addresses through the desktop's opener.
class DesktopDevice final : public Device {
public:
    DesktopDevice();

    void setClipboard(const std::string& text) override;

private:
    bool launch(const std::string& url) override;
};
