/*
 * Finds nodes on screen by a path of names or shown words, and plays the part of the person at the
 * controls by feeding Input and stepping the stage's frames. A tap on a path waits for the node,
 * then for it to come to rest and be hit at its centre, and ends as a press and release at a
 * point. Paths are resolved afresh on each call. What needs the screen size or a window works only
 * on a player made with a HeadlessGame.
 */
#include "lab/play/Player.h"

#include "lab/play/HeadlessGame.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneWalk.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"

namespace {

constexpr int framesPressed = 2;
constexpr int framesBetweenTaps = 11;
constexpr double patienceSeconds = 2;

std::string plainName(const Node& node) {
    return strings::replaceAll(node.name(), "(Clone)", "");
}

// "=Play" asks for a node whose own Text reads exactly "Play"; a button that merely holds such a
// label is not matched.
bool matches(const Node& node, std::string_view step) {
    if (!step.starts_with('=')) return plainName(node) == step;
    const Ref<Text> text = node.get<Text>();
    return text && text->text() == step.substr(1);
}

// Back to front.
std::vector<Ref<Node>> nodesOnScreen() {
    std::vector<Ref<Node>> nodes;
    SceneWalk walk;
    for (const PlacedNode& placed : walk.all()) {
        if (!placed.node->isDoomed()) nodes.emplace_back(placed.node);
    }
    return nodes;
}

void describe(const Node& node, int depth, std::string& lines) {
    // An inactive node hides its whole subtree from the listing.
    if (!node.isActive()) return;
    const Rect box = node.canvasRect();
    const Ref<Text> text = node.get<Text>();
    lines += fmt::format("{:{}}{} ({:.0f} {:.0f}, {:.0f}x{:.0f}){}\n", "", 2 * depth, plainName(node), box.center().x,
                         box.center().y, box.width(), box.height(), text ? fmt::format(" \"{}\"", text->text()) : "");
    for (const auto& child : node.children()) describe(*child, depth + 1, lines);
}

}  // namespace

Player::Player(HeadlessGame& game) : game(game), headless(&game) {}

// A HeadlessGame passed as a plain Stage& lands here too, and headlessGame() then throws.
Player::Player(Stage& stage) : game(stage) {}

Player::~Player() = default;

HeadlessGame& Player::headlessGame() const {
    if (!headless) throw std::logic_error("Only a headless game can be started, and its window opened or resized");
    return *headless;
}

// Steps need not be direct parents: "Shop/Row[1]/=Buy" takes the second Row, back to front, at any
// depth inside a Shop, then what reads "Buy" inside that Row.
std::vector<Ref<Node>> Player::findAll(std::string_view path) const {
    const std::vector<Ref<Node>> all = nodesOnScreen();
    // The null scope stands for the whole screen, so that the first step is matched everywhere.
    std::vector<Ref<Node>> found{nullptr};
    for (std::string step : strings::split(path, '/')) {
        const size_t bracket = step.ends_with(']') ? step.rfind('[') : std::string::npos;
        // For "Row[2]" the bracket is at 3 and the size 6, so one character from 4 on is read: 2.
        // Without a bracket, -1 keeps every match.
        const int index =
            bracket == std::string::npos ? -1 : strings::toInt(step.substr(bracket + 1, step.size() - bracket - 2));
        step = step.substr(0, bracket);

        const std::vector<Ref<Node>> scopes = std::exchange(found, {});
        for (const auto& node : all) {
            const auto isIn = [&](const Ref<Node>& scope) {
                return !scope || (node != scope && node->isInside(scope));
            };
            if (matches(*node, step) && std::ranges::any_of(scopes, isIn)) found.push_back(node);
        }
        // The index counts the matches in all scopes together. One past the end leaves no scope,
        // so the later steps find nothing either.
        if (index >= 0) found = index < std::ssize(found) ? std::vector{found[index]} : std::vector<Ref<Node>>();
    }
    return found;
}

Ref<Node> Player::find(std::string_view path) const {
    const auto found = findAll(path);
    // The last one is the frontmost.
    return found.empty() ? nullptr : found.back();
}

Ref<Node> Player::at(std::string_view path) const {
    if (const Ref<Node> node = find(path)) return node;
    throw std::runtime_error(fmt::format("\"{}\" is not on screen", path));
}

bool Player::reads(std::string_view words) const {
    return std::ranges::any_of(nodesOnScreen(), [&](const Ref<Node>& node) {
        const Ref<Text> text = node->get<Text>();
        return text && strings::contains(text->text(), words);
    });
}

std::string Player::textOf(std::string_view path) const {
    return at(path)->getInChildren<Text>()->text();
}

Ref<Node> Player::waitFor(std::string_view path, double seconds) {
    // The outcome can be ignored, as at() throws with the path if the node never came.
    game.waitUntil([&] { return sees(path); }, seconds);
    return at(path);
}

bool Player::canTap(const Ref<Node>& node) const {
    const Ref<Node> hit = node && node->isActiveInHierarchy() ? Input::hitTest(node->canvasRect().center()) : nullptr;
    // The hit may be a part of the node, such as its label, or a parent that takes the input for
    // it.
    return hit && (hit->isInside(node) || node->isInside(hit));
}

std::string Player::tree(std::string_view fromPath) const {
    std::string lines;
    for (const auto& node : fromPath.empty() ? nodesOnScreen() : findAll(fromPath)) {
        // Without a path only the roots are described, as describe() goes down to the rest itself.
        if (!fromPath.empty() || !node->parent()) describe(*node, 0, lines);
    }
    return lines;
}

void Player::tap(std::string_view path) {
    tap(waitFor(path, patienceSeconds));
}

bool Player::tapIfStill(const Ref<Node>& node) {
    if (!node) return false;
    Vec2 before = node->canvasPosition();
    // One frame must pass first, or the position would be compared with itself and a moving node
    // seem still.
    game.frames();
    const auto isReady = [&] {
        constexpr float nearlyStill = 2;
        return node && distance(std::exchange(before, node->canvasPosition()), node->canvasPosition()) < nearlyStill &&
               canTap(node);
    };
    // A node that never rests is still tapped, where it is by then, if it can be hit.
    if (!game.waitUntil(isReady, patienceSeconds) && !canTap(node)) return false;
    tap(node->canvasRect().center());
    return true;
}

void Player::tap(const Ref<Node>& node) {
    // Taken now, since the node may be gone by the time the error names it.
    const std::string path = node->path();
    Vec2 before = node->canvasPosition();
    game.frames();
    const auto isReady = [&] {
        constexpr float nearlyStill = 2;
        return node && distance(std::exchange(before, node->canvasPosition()), node->canvasPosition()) < nearlyStill &&
               canTap(node);
    };
    if (!game.waitUntil(isReady, patienceSeconds) && !canTap(node)) {
        const Ref<Node> hit = node ? Input::hitTest(node->canvasRect().center()) : nullptr;
        throw std::runtime_error(
            fmt::format("{} cannot be tapped: {} is hit there", path, hit ? hit->path() : "nothing"));
    }
    tap(node->canvasRect().center());
}

void Player::tap(Vec2 point) {
    hold(point, 0);
}

void Player::hold(Vec2 point, double seconds) {
    Input::press(point);
    game.frames(framesPressed);
    // This comes on top of the frames pressed, so even a hold of 0 seconds spans two frames.
    game.wait(seconds);
    Input::release(point);
    game.frames(framesBetweenTaps);
}

void Player::drag(Vec2 from, Vec2 to, double seconds) {
    Input::press(from);
    game.frames();
    // At 60 frames a second, 0.02 seconds would give 1 step, which is raised to 2.
    const int steps = std::max(static_cast<int>(seconds / game.frameSeconds()), 2);
    for (int step = 1; step <= steps; ++step) {
        Input::move(lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
        game.frames();
    }
    // The pointer rests at the end before it is released.
    game.frames(framesPressed);
    Input::release(to);
    game.frames(framesBetweenTaps);
}

void Player::wheel(Vec2 point, float notches) {
    Input::wheel(point, notches);
    game.frames(framesPressed);
}

void Player::key(Key key) {
    Input::key(key);
    game.frames(framesPressed);
}

void Player::type(const std::string& text) {
    Input::type(text);
    game.frames(framesPressed);
}

void Player::resize(int width, int height) {
    // The options are set as well, so that the next start, or a window opened later, has the new
    // size.
    headlessGame().options.width = width;
    headlessGame().options.height = height;
    offscreen ? offscreen->resize(width, height) : Viewport::fitTo(Vec2(width, height));
}

void Player::screenshot(const std::string& file) {
    if (!window().screenshot().savePng(file)) throw std::runtime_error("cannot write " + file);
}

Window& Player::window() {
    if (!offscreen) {
        // Opened at the first call only: a later change of `softwareRenderer` does not reach it.
        offscreen = std::make_unique<Window>(Window::Options{.width = headlessGame().options.width,
                                                             .height = headlessGame().options.height,
                                                             .offscreen = true,
                                                             .softwareRenderer = softwareRenderer});
    }
    return *offscreen;
}
