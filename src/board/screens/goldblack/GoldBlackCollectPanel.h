#pragma once

#include <string>
#include <vector>

#include "enums/BattleType.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// One gold-black board in the book, with the score earned there.
class UIGoldBlackCollectItem : public Component {
public:
    void UpdateItem(BattleType battleType, const std::string& sceneNameLang);
    void refreshRedPoint() const;

    Ref<Button> FIELD(_rightBtn);

private:
    void openPage() const;

    Ref<Text> FIELD(_sceneNameLabel);
    Ref<Text> FIELD(_collectValueLabel);
    Ref<Image> FIELD(_sceneImage);
    Ref<Node> FIELD(_redPoint);

    BattleType _battleType = BattleType::battle;
};

// The collection book: it lists every gold-black board, open or not.
class GoldBlackCollectPanel : public BasePop {
private:
    void setup() override;
    void detailsClick();
    void onPageClosed();

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_itemParent);
    Ref<Node> FIELD(_item);
    Ref<Button> FIELD(_detailsBtn);

    std::vector<Ref<UIGoldBlackCollectItem>> itemsList;
};
