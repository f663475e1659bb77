#pragma once

#include <vector>

#include "shell/ui/BasePop.h"

class Button;
class Image;
class ProductInfoFrom;
class ProductInfoSelf;
class Text;
class Toggle;
enum class BattleType : int;
struct cfbt_product;

// Explains one item: its line and what it makes on one tab, and where it comes from on the other.
class ProductMergeInfo : public BasePop {
public:
    void show(int _productId, bool _isOrderShow);

    // The generator items that make items of the line on the active board.
    static std::vector<const cfbt_product*> GetLines(BattleType battleType, int productLineID);

private:
    bool canPop() override;
    void setup() override;
    void showSelf();
    void showFrom();

    Ref<Image> FIELD(icon);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(levelTxt);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(closeBtn2);
    Ref<ProductInfoSelf> FIELD(infoSelf);
    Ref<ProductInfoFrom> FIELD(infoFrom);
    Ref<Toggle> FIELD(selfTg);
    Ref<Toggle> FIELD(fromTg);

    bool isOrderShow = false;
    int productId = 0;
    const cfbt_product* cfg = nullptr;
    std::vector<const cfbt_product*> fromCreatorCfgs;
};
