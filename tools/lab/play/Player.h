#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enums/MyItemType.h"
#include "enums/ProductState.h"
#include "platform/scene/Input.h"

class HeadlessGame;
class Product;
class Stage;
class Window;

// Plays a headless game as a person would: by looking at the screen, and through real hit testing.
//
// A path names a node on screen by its name and any of its ancestors': "PopOk/okBtn". "(Clone)" is left out.
// A step may also be "=Serve" for a node that shows that text, or end in "[1]" for the second match. Where several
// match, the one drawn last is meant.
class Player {
public:
    explicit Player(HeadlessGame& game);
    // On a game that runs elsewhere, such as the real program's: it can look and touch, but not start the game, nor
    // open or resize a window.
    explicit Player(Stage& stage);
    ~Player();

    // Starts the game for somebody who has been through every guide and has reached that level.
    void startSeasoned(int level = 1);

    // Looking.

    Ref<Node> find(std::string_view path) const;
    // An absent node throws.
    Ref<Node> at(std::string_view path) const;
    std::vector<Ref<Node>> findAll(std::string_view path) const;
    bool sees(std::string_view path) const { return static_cast<bool>(find(path)); }
    // Whether any text on screen holds these words.
    bool reads(std::string_view words) const;
    // The first text in or below the node.
    std::string textOf(std::string_view path) const;
    // Throws if the node does not appear in time.
    Ref<Node> waitFor(std::string_view path, double seconds = 5);
    // Whether a tap on its middle would reach it.
    bool canTap(const Ref<Node>& node) const;
    // What is on screen, one node a line, with its texts.
    std::string tree(std::string_view fromPath = {}) const;

    // Touching. Each waits long enough afterwards for a button to take the next tap.

    // These wait a moment for the node to come to rest within reach, and throw if it does not.
    void tap(std::string_view path);
    void tap(const Ref<Node>& node);
    void tap(Vec2 point);
    // Like tapping the node, but false, and no tap, when it does not come to rest within reach.
    bool tapIfStill(const Ref<Node>& node);
    void hold(Vec2 point, double seconds);
    void drag(Vec2 from, Vec2 to, double seconds = 0.25);
    void wheel(Vec2 point, float notches);
    void key(Key key);
    void back() { key(Key::Back); }
    void type(const std::string& text);
    Vec2 pointOf(std::string_view path) const { return at(path)->canvasRect().center(); }
    // The middle of a tile of the active board.
    Vec2 tile(int row, int column) const;

    // Setting the stage.

    void setLevel(int level);
    // Puts aside every dialog on screen and every one waiting to open, such as those a level-up brought.
    void closePops();
    void setItem(MyItemType kind, int count);
    // Replaces whatever is on that tile of the active board; 0 only clears it.
    Ref<Product> placeProduct(int id, int row, int column, ProductState state = ProductState::Open);

    // The window, which is opened without a display when it is first needed.

    void resize(int width, int height);
    void screenshot(const std::string& file);
    Window& window();
    bool softwareRenderer = false;

private:
    HeadlessGame& headlessGame() const;

    Stage& game;
    HeadlessGame* headless = nullptr;
    std::unique_ptr<Window> offscreen;
};
