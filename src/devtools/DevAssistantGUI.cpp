#include "devtools/DevAssistantGUI.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/Input.h"
#include "platform/scene/Node.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Viewport.h"
#include "shell/ui/GUIManager.h"

COMPONENT(DevAssistantGUI);

namespace {

// The text sizes are given for a view 1080 pixels wide.
constexpr int referenceWidth = 1080;
constexpr int cellTextSize = 28;
constexpr int rowTextSize = 32;
constexpr int cellGap = 4;
constexpr float switchShare = 2.5f;
constexpr std::string_view rowIndent = "   ";
constexpr std::string_view logViewerTemplate = "Debug/LogViewer";

constexpr std::array<std::string_view, DevAssistantGUI::TabCount> tabNames{"开关", "属性", "活动", "礼包",
                                                                           "房间", "广告", "Vip",  "Time"};

}  // namespace

void DevAssistantGUI::start() {
    const Vec2 screen = Viewport::size();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    x = width / HorizontalCount;
    y = height / VerticalCount;
    w = x - cellGap;
    h = y - cellGap;
    fontStyle = {static_cast<float>(width * cellTextSize / referenceWidth), true};
    fontStyle2 = {static_cast<float>(width * rowTextSize / referenceWidth), false};
    askForGlyphsAhead();
    index = 0;
}

// The texts of the switches and of the tabs whose labels are fixed, asked for in both sizes as the panel starts and
// drawn at once, so that the first frame that shows the panel finds them, and opening such a tab draws no glyphs
// again. The tabs that show the player's state are read only while open.
void DevAssistantGUI::askForGlyphsAhead() {
    askingGlyphs = true;
    index = 0;
    for (const std::string_view name : tabNames) ButtonSwitch({}, name);
    for (const int tab : {1, 2, 4, 5}) drawTab(tab);
    askingGlyphs = false;
    ImmediateGui::drawGlyphsAhead();
}

void DevAssistantGUI::update() {
    if (Input::developerKeyPressedThisFrame()) isShow = !isShow;
}

void DevAssistantGUI::lateUpdate() {
    if (!isShow) return;
    index = 0;
    for (int tab = 1; tab <= TabCount; ++tab)
        ButtonSwitch([this, tab] { SwitchEnable(tab); }, tabNames[static_cast<size_t>(tab - 1)]);
    index = 1;
    for (int tab = 1; tab <= TabCount; ++tab) {
        if (GetEnable(tab)) drawTab(tab);
    }
}

void DevAssistantGUI::drawTab(int tab) {
    // The grid tabs start on the row under the switches; the two of label rows start with the index at 1, which is
    // that row too.
    if (tab != 6 && tab != 7) index = HorizontalCount;
    switch (tab) {
        case 1: return drawSwitchesTab();
        case 2: return drawAttributesTab();
        case 3: return drawActivitiesTab();
        case 4: return drawGiftsTab();
        case 5: return drawRoomsTab();
        case 6: return drawAdsTab();
        case 7: return drawVipTab();
        case 8: return drawTimeTab();
        default: return;
    }
}

// The label is drawn in the frame of the click too, so that the cells after it stay in place.
void DevAssistantGUI::Button(const Action& action, std::string_view label, std::optional<std::string> log) {
    if (askingGlyphs) return askGlyphs(label, fontStyle);
    const Rect box = getPos(index);
    ImmediateGui::setTint(colors[0]);
    if (ImmediateGui::button(box)) {
        if (action) guarded(action);
        if (log) Log::info(*log);
    }
    ImmediateGui::setTint(colors[static_cast<size_t>(index % static_cast<int>(colors.size()))]);
    ImmediateGui::text(box, label, fontStyle.size, fontStyle.centred);
    ++index;
}

void DevAssistantGUI::Label(std::string_view text) {
    if (askingGlyphs) return askGlyphs(text, fontStyle2);
    const Rect box = labelPos(index);
    ImmediateGui::setTint(colors[static_cast<size_t>(index % static_cast<int>(colors.size()))]);
    ImmediateGui::button(box);
    ImmediateGui::text(box, std::string(rowIndent) + std::string(text), fontStyle2.size, fontStyle2.centred);
    ++index;
}

void DevAssistantGUI::ButtonSwitch(const Action& action, std::string_view label, std::optional<std::string>) {
    if (askingGlyphs) return askGlyphs(label, fontStyle);
    const Rect box = switchPos(index);
    ImmediateGui::setTint(colors[1]);
    if (ImmediateGui::button(box) && action) guarded(action);
    ImmediateGui::setTint(colors[1]);
    ImmediateGui::text(box, label, fontStyle.size, fontStyle.centred);
    ++index;
}

void DevAssistantGUI::askGlyphs(std::string_view text, const TextStyle& style) {
    ImmediateGui::wantGlyphs(text, style.size);
    ++index;
}

// Walks a copy of the flags, as it changes them.
void DevAssistantGUI::SwitchEnable(int tab) {
    const bool known = enableList.contains(tab);
    for (const int stored : OrderedMap<int, bool>(enableList).keys())
        enableList.set(stored, stored == tab ? !enableList.at(stored) : false);
    if (!known) enableList.set(tab, true);
}

bool DevAssistantGUI::GetEnable(int tab) const {
    const bool* open = enableList.find(tab);
    return open && *open;
}

Rect DevAssistantGUI::getPos(int cellIndex) const {
    const int column = cellIndex % HorizontalCount, row = cellIndex / HorizontalCount;
    const Vec2 topLeft(static_cast<float>(x * column), static_cast<float>(y * row) + topInset());
    return {topLeft, topLeft + Vec2(w, h)};
}

Rect DevAssistantGUI::switchPos(int switchIndex) const {
    const Vec2 topLeft(static_cast<float>(x * switchIndex / 2), topInset());
    return {topLeft, topLeft + Vec2(static_cast<float>(w) / switchShare, static_cast<float>(h))};
}

Rect DevAssistantGUI::labelPos(int row) const {
    const Vec2 topLeft(0, static_cast<float>(y * row) + topInset());
    return {topLeft, topLeft + Vec2(Viewport::size().x - cellGap, static_cast<float>(h))};
}

// The safe area is measured from the bottom of the view.
float DevAssistantGUI::topInset() {
    return Viewport::size().y - Viewport::safeArea().max.y;
}

void DevAssistantGUI::ShowLog() {
    GUIManager::opens();
    if (!_logPrefabs) {
        const TemplatePtr viewer = Resources::screen(logViewerTemplate);
        if (!viewer) return Log::error("The log viewer's template is missing");
        _logPrefabs = viewer->instantiate(node());
        _logPrefabs->setLocalPosition(Vec2(0));
        _logPrefabs->setRotation(0);
        _logPrefabs->setScale(1);
    }
    _logPrefabs->setActive(true);
}

void DevAssistantGUI::HideLog() {
    if (_logPrefabs) _logPrefabs->setActive(false);
}

void DevAssistantGUI::timeScaleButton(float scale, std::string_view label) {
    Button([scale] { FrameTime::setScale(scale); }, label);
}
