#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// A button that opens a list of options. The hidden `list` is copied for each opening, and its toggle named "item"
// once for each option.
class Dropdown : public Selectable {
public:
    Signal<int> onValueChanged;

    const std::vector<std::string>& options() const { return choices; }
    void setOptions(std::vector<std::string> options);
    int value() const { return chosen; }
    // Clamped to the options. Listeners hear of a change.
    void setValue(int index);
    void setValueWithoutNotify(int index);

    void open();
    void close();
    void onDisable() override;
    void onPointerClick(const PointerEvent& event) override;

private:
    void addOption(const Ref<Node>& pattern, int index);

    Ref<Text> FIELD(caption);
    Ref<Node> FIELD(list);

    std::vector<std::string> choices;
    int chosen = 0;
    Ref<Node> openList;
    Ref<Node> blocker;
};
