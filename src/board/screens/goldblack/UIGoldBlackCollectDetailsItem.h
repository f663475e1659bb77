#pragma once

#include <vector>

#include "platform/core/PerRun.h"
#include "platform/scene/Node.h"

class Button;
class Grid;
class Image;
class Text;
struct cfbt_productLine;

// One line of cards on a board's page.
struct GoldBlackCollectDetailsModel {
    const cfbt_productLine* productLine = nullptr;
    std::vector<int> productIds;
    // Its place in the list.
    int jumpIndex = 0;
};

// A card that has been collected: how often, what it is worth, and whether the player has yet to look at it.
class UIGoldBlackCollectDetailsCell : public Component {
public:
    void UpdateItem(int productId);

private:
    void OnRedPointClick();

    Ref<Text> FIELD(_valueLabel);
    Ref<Node> FIELD(_productCell);
    // It holds the red dot, and covers the card.
    Ref<Button> FIELD(_redPointBtn);

    int _productId = 0;
};

// Shows a line: the cards that have been collected, then a lock for each of the others.
class UIGoldBlackCollectDetailsItem : public Component {
public:
    void UpdateItem(const GoldBlackCollectDetailsModel& model);
    // The height that this row, while it is still empty, would grow to.
    float heightFor(const GoldBlackCollectDetailsModel& model) const;
    // All rows share their cells and locks.
    static void clearPools();

    void onDisable() override;

private:
    Ref<Text> FIELD(_collectProgressLabel);
    Ref<Image> FIELD(_collectProgress);
    Ref<Text> FIELD(_productLineName);
    Ref<Node> FIELD(_collectItem);
    Ref<Node> FIELD(_lockItem);
    Ref<Grid> FIELD(_collectParent);

    std::vector<Ref<Node>> collectCells;
    std::vector<Ref<Node>> lockItems;
};
