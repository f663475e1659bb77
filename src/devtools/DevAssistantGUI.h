#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/OrderedMap.h"
#include "platform/scene/Component.h"

// The developer's test panel: eight tabs in a row at the top and, below the open one, a grid of cells that change
// the player's state or run a diagnostic. Nothing in the game creates it; the start-up places it only
// when the developer's switch is on, and it keeps nothing between runs.
//
// It is drawn with the immediate-mode GUI, all of it again every frame. Only the fields below last between frames.
class DevAssistantGUI : public Component {
public:
    static constexpr int TabCount = 8;
    using Action = std::function<void()>;

    struct TextStyle {
        float size = 0;
        bool centred = true;
    };

    // The log viewer, once the panel has made it.
    Ref<Node> _logPrefabs;
    // How many lines of the log had been written when the tab with its buttons last asked for their glyphs.
    uint64_t logLinesAsked = 0;
    int HorizontalCount = 4;
    int VerticalCount = 35;
    // The grid's pitches and a cell's size, in pixels of the view, fixed when the panel starts.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // The running cell number within the frame.
    int index = 0;
    // The open flag of each tab that has been switched at least once.
    OrderedMap<int, bool> enableList;
    TextStyle fontStyle;
    TextStyle fontStyle2{0, false};
    bool isShow = true;
    // While the panel asks for its glyphs ahead: the cells ask for their texts' glyphs instead of being drawn.
    bool askingGlyphs = false;
    std::array<Color, 5> colors{Color{1, 1, 1, 1}, Color{1, 235 / 255.f, 4 / 255.f, 1}, Color{0, 1, 1, 1},
                                Color{0, 1, 0, 1}, Color{1, 0.7f, 0, 1}};

    void start() override;
    // The toggle keys.
    void update() override;
    // The GUI pass.
    void lateUpdate() override;

    // One grid cell.
    void Button(const Action& action, std::string_view label, std::optional<std::string> log = std::nullopt);
    // One full-width row that shows a text.
    void Label(std::string_view text);
    // One tab switch of the top bar.
    void ButtonSwitch(const Action& action, std::string_view label, std::optional<std::string> log = std::nullopt);

    // Opens the tab and closes every other, or closes it when it is open.
    void SwitchEnable(int tab);
    bool GetEnable(int tab) const;

    Rect getPos(int cellIndex) const;
    Rect switchPos(int switchIndex) const;
    Rect labelPos(int row) const;
    // How far below the screen's top edge the safe area begins, in pixels.
    static float topInset();

    // Shows the log viewer, making it the first time.
    void ShowLog();
    void HideLog();

private:
    void askForGlyphsAhead();
    void askGlyphs(std::string_view text, const TextStyle& style);
    void drawTab(int tab);
    void drawSwitchesTab();
    void drawAttributesTab();
    void drawActivitiesTab();
    void drawGiftsTab();
    void drawRoomsTab();
    void drawAdsTab();
    void drawVipTab();
    void drawTimeTab();
    void timeScaleButton(float scale, std::string_view label);
};
