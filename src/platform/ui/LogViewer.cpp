/*
 * Copies the log's new lines into a bounded queue, masked as they come in, and draws the whole
 * queue anew in each late update.
 */
#include "platform/ui/LogViewer.h"

#include "platform/net/HttpClient.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/Viewport.h"

COMPONENT(LogViewer);

namespace {

// The list covers the view from this share of its height down, with a margin all round.
constexpr float topShare = 0.5f;
constexpr float margin = 8;

Color colorOf(Log::Level level) {
    switch (level) {
        case Log::Level::Debug: return {0.75f, 0.75f, 0.75f, 1};
        case Log::Level::Info: return {1, 1, 1, 1};
        case Log::Level::Warning: return {1, 0.85f, 0.3f, 1};
        default: return {1, 0.35f, 0.3f, 1};
    }
}

}  // namespace

void LogViewer::onEnable() {
    takeNewLines();
}

void LogViewer::lateUpdate() {
    takeNewLines();
    const Vec2 view = Viewport::size();
    ImmediateGui::setTint({});
    // In a view 600 high the list runs from 300 to 592.
    ImmediateGui::beginList({{margin, view.y * topShare}, {view.x - margin, view.y - margin}});
    for (const Log::Line& line : kept) ImmediateGui::listLine(line.text, colorOf(line.level));
    ImmediateGui::endList();
}

void LogViewer::takeNewLines() {
    for (Log::Line& line : Log::since(seen)) {
        line.text = HttpClient::masked(line.text);
        kept.push_back(std::move(line));
        // Trimming after each line keeps the queue within LinesKept even during a long burst; the
        // oldest line goes first.
        if (kept.size() > LinesKept) kept.pop_front();
    }
}
