#pragma once

#include <string>
#include <string_view>

#include "framework/singleton/GSingleton.h"
#include "platform/core/Format.h"

// The game's front to the log: it puts a tag before every line.
class GGLog : public GSingleton<GGLog> {
public:
    void setup() override {}
    virtual std::string tag() const { return {}; }

    void Log(std::string_view str) const;
    void LogFormat(std::string_view str, const auto&... args) const { Log(formatText(str, args...)); }
    void LogWarning(std::string_view str) const;
    void LogError(std::string_view str) const;

    // The verbose channels are muted.
    void LogY(std::string_view) const {}
    void LogFrameWarning(std::string_view) const {}
};
