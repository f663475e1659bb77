/*
 * Keeps a chosen index into a list of texts and shows the choice in the caption. Opening builds a
 * fresh copy of the list above a screen-wide blocker; picking an option or clicking the blocker
 * destroys both.
 */
#include "platform/ui/Dropdown.h"

#include "platform/ui/Toggle.h"

namespace {

// Above every dialog.
constexpr int listOrder = 1000;
constexpr Vec2 beyondAnyScreen{10'000, 10'000};

}  // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
    choices = std::move(options);
    // Clamps the old choice to the new options without telling listeners: index 4 among three
    // options becomes 2.
    setValueWithoutNotify(chosen);
}

void Dropdown::setValue(int index) {
    const int before = chosen;
    setValueWithoutNotify(index);
    if (chosen != before) onValueChanged(chosen);
}

void Dropdown::setValueWithoutNotify(int index) {
    chosen = std::clamp(index, 0, std::max(static_cast<int>(choices.size()) - 1, 0));
    caption->setText(choices.empty() ? "" : choices[chosen]);
}

void Dropdown::open() {
    if (openList) return;
    blocker = Node::create("Blocker", node());
    blocker->setFloating(true);
    blocker->setSize(beyondAnyScreen);
    // One below the list, so the blocker catches clicks beside the list but not on it.
    blocker->setSortingOrder(listOrder - 1);
    blocker->add<Button>()->onClick.add({this, &Dropdown::close});

    openList = list->clone(list->parent());
    openList->setName("Dropdown List");
    openList->setSortingOrder(listOrder);
    const Ref<Node> pattern = openList->findBelow("item");
    // The pattern is only copied from and stays hidden; addOption activates the copies one by one.
    pattern->setActive(false);
    for (int index = 0; index < std::ssize(choices); ++index) addOption(pattern, index);
    openList->setActive(true);
}

void Dropdown::addOption(const Ref<Node>& pattern, int index) {
    const Ref<Node> option = pattern->clone(pattern->parent());
    option->setName(fmt::format("item{}", index));
    option->getInChildren<Text>(true)->setText(choices[index]);
    const Ref<Toggle> toggle = option->get<Toggle>();
    // Set before the listener is added, so marking the current choice cannot close the list.
    toggle->setOn(index == chosen);
    toggle->onValueChanged.add({this, [this, index](bool) {
                                    close();
                                    setValue(index);
                                }});
    option->setActive(true);
}

void Dropdown::close() {
    if (openList) std::exchange(openList, nullptr)->destroy();
    if (blocker) std::exchange(blocker, nullptr)->destroy();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    close();
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (isInteractable()) open();
}

COMPONENT(Dropdown);
