#pragma once

#include <string>

#include "board/live/BattleEntityBase.h"

class Button;
class Product;
enum class MyItemType : int;

// The buttons beside the operation bar: the bag with its hints, the way home and the gold-black exchange.
class BattleBottomPanel : public BattleEntityBase {
public:
    // The panel of the board that is shown.
    static Ref<BattleBottomPanel> ins();

    // Starts or stops the hint that an item should go into the bag.
    void setBagAnim(bool isShow);
    void changeLayer();
    void checkBagRed();
    void infoClick();

    void start() override;

    Ref<Button> FIELD(bagBtn);
    OptionalRef<Button> FIELD(backBtn);
    OptionalRef<Button> FIELD(goldBlackExchangeBtn);

private:
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void checkTeacher() const;
    void onLevelUp();
    void backClick();
    void bagClick();
    void GoldBlackExchangeClick();

    Ref<Node> FIELD(bagAnim);
    Ref<Node> FIELD(bagRed);
    Callback<> HANDLER(infoClick);

    Ref<Product> breatheBagProduct;
};
