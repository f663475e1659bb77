#pragma once

#include <string>
#include <vector>

#include "board/screens/hud/BattlePopBase.h"
#include "enums/BagType.h"
#include "platform/core/PerRun.h"

class BagReCreator;
class BagScroll;
class Button;
class Product;
class Toggle;
enum class MyItemType : int;

// The dialog of a board's bag, with a tab for ordinary items, one for generators and one for what is handed back.
class Bag : public BattlePopBase {
public:
    void close() override;

    // The tab on which the bag opens next time.
    static inline PerRun<BagType> willType{BagType::Common};
    static inline PerRun<BagType> currentType{BagType::Common};

private:
    void setup() override;
    void setUpTab(const Ref<Toggle>& tab);
    void onTabSwitched(BagType kind, bool isOn);
    void refresh(int jumpRow);
    std::vector<Ref<Product>> itemsOfTab() const;
    void putItemsBack();

    void onNewSlot(int row, const std::string& costTag);
    void onPassBought();
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void closeSoon();

    Ref<Button> FIELD(closeBtn);
    Ref<BagScroll> FIELD(scroll);
    Ref<BagReCreator> FIELD(bagReCreator);
    // Each is named after its `BagType`.
    std::vector<Ref<Toggle>> FIELD(toggles);
    Ref<Node> FIELD(reCreatorRed);

    bool isSetUp = false;
};
