#pragma once

#include "shell/ui/BasePop.h"

class Button;
class MergeGraphScroll;
class Toggle;
struct cfbt_productLine;

// The handbook: every merge line with the items that the player has discovered, on a tab for each type of line.
class MergeGraph : public BasePop {
private:
    void setup() override;
    Ref<Toggle> addTab(const cfbt_productLine& firstLine);
    void CheckRed();

    Ref<Node> FIELD(titleContent);
    Ref<Node> FIELD(titleCell);
    Ref<Button> FIELD(closeBtn);
    Ref<MergeGraphScroll> FIELD(scroll);

    std::vector<Ref<Node>> redMarks;
};
