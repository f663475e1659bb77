#pragma once

#include <deque>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

// The log on screen, for developers: the latest lines over the lower part of the view, errors in red. It lists what is
// written while it is running and, when it starts, what was written shortly before. Secrets are hidden.
class LogViewer : public Component {
public:
    static constexpr size_t LinesKept = 1000;

    void onEnable() override;
    void lateUpdate() override;

    const std::deque<Log::Line>& lines() const { return kept; }

private:
    void takeNewLines();

    std::deque<Log::Line> kept;
    uint64_t seen = 0;
};
