/*
 * Gathers readable complaints about the scene on show, an empty list meaning none. A first pass
 * looks up the keys of the texts; a second walks the placed nodes and tests controls for place and
 * size, and texts for overflow and glyphs. Both name the node by the end of its path.
 */
#include "lab/gallery/ScreenCheck.h"

#include "framework/language/LanguageManager.h"
#include "platform/render/Fonts.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

constexpr float slack = 4;
constexpr float smallestTarget = 64;

// The last few names of the node's path.
std::string shortPath(const Node& node) {
    constexpr size_t namesShown = 5;
    auto names = strings::split(strings::replaceAll(node.path(), "(Clone)", ""), '/');
    // Drops all but the last five names; the min keeps a shorter path whole instead of erasing
    // from before its start.
    names.erase(names.begin(), names.end() - static_cast<ptrdiff_t>(std::min(names.size(), namesShown)));
    return strings::join(names, "/");
}

bool isOffScreen(const Node& node) {
    const Rect box = node.canvasRect();
    const Rect screen = Scene::top().localRect().grown(slack);
    // The screen was grown by the slack on both sides, so this takes it off again: 1000 wide
    // becomes 1008, and a box of 1000 still covers it. Such a box may reach past the edges, and so
    // may what a ScrollView can bring in.
    const bool coversScreen = box.width() >= screen.width() - 2 * slack;
    return !coversScreen && !node.getInParents<ScrollView>() && !(screen.contains(box.min) && screen.contains(box.max));
}

// Measured as the template sets it, so that a control that is popping in counts at its full size.
bool isSmallTarget(const PlacedNode& placed) {
    const Node& node = *placed.node;
    const Ref<Selectable> control = node.get<Selectable>();
    if (!control || !control->isRunning() || !node.isHittable() || placed.input == InputMode::PassThrough) return false;
    const Rect reach = placed.box.grown(node.hitPadding());
    // The shorter side counts, padding included: 60 passes, 59 is reported.
    return std::min(reach.width(), reach.height()) < smallestTarget - slack;
}

}  // namespace

std::vector<std::string> checkScreen() {
    std::vector<std::string> problems;
    for (const auto& text : Scene::top().getAllInChildren<Text>(true)) {
        if (!text->key().empty() && !Language::LanguageManager::Instance().GetLanguageDataByKey(text->key())) {
            problems.push_back(
                fmt::format("{}: there is no text with the key \"{}\"", shortPath(*text->node()), text->key()));
        }
    }

    SceneWalk walk;
    for (const PlacedNode& placed : walk.all()) {
        const Node& node = *placed.node;
        if (placed.alpha <= 0) continue;
        const auto report = [&](std::string_view problem) {
            problems.push_back(fmt::format("{}: {}", shortPath(node), problem));
        };
        // A clip other than the whole screen means that something cuts the node, and lying outside
        // is then expected.
        const bool isClipped = placed.clip != Scene::top().localRect();
        if (node.get<Selectable>() && !isClipped && isOffScreen(node)) report("the control is off screen");
        if (isSmallTarget(placed)) report("the control is smaller than a finger");

        const Ref<Text> text = node.get<Text>();
        if (!text || !text->isEnabled()) continue;
        if (text->overflows()) report(fmt::format("\"{}\" overflows its box", text->text()));
        // Spaces and control characters such as line breaks need no glyph.
        const auto isMissing = [](char32_t code) { return code > ' ' && !Fonts::canDraw(code); };
        if (std::ranges::any_of(strings::decodeUtf8(text->text()), isMissing))
            report(fmt::format("the fonts cannot draw \"{}\"", text->text()));
    }
    return problems;
}
