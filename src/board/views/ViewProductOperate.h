#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/items/ButtonType.h"
#include "board/live/BattleEntityBase.h"

class Button;
class Image;
class MapTile;
class Product;
class Text;
struct ProductData;

// The bar below the board: the selected item's name and description, and the one action that suits its state.
class ViewProductOperate : public BattleEntityBase {
public:
    using ButtonType = ::ButtonType;

    struct ButtonInfo {
        ButtonType FIELD(type, ButtonType::none);
        Ref<Button> FIELD(button);
        OptionalRef<Button> FIELD(extraAd);
    };

    void show(const Ref<Product>& item);
    // Shows the item anew if it is the selected one.
    void productRefresh(Product& item);
    // Off, the bar shows its hint instead.
    void showContent(bool isShow);
    // Gives up the undo of the last sale.
    void clearBackProduct();
    // The tile that is kept free for that undo.
    Ref<MapTile> backupTile() const;
    Ref<Node> GetButtonTransform(ButtonType type) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    // The item that was sold last.
    struct ProductRecycle {
        Ref<MapTile> tile;
        std::shared_ptr<ProductData> data;
        int price = 0;
    };

    void refresh();
    void showRecall();
    void watchWait();
    void onCdAction(float second);
    void setDesc();
    std::string accented(const std::string& words) const;
    const ButtonInfo* showButton(ButtonType type);
    void fillButton(const ButtonInfo& info);
    void fillAdSpeedUp(const Ref<Button>& extraAd);
    void setMats(ButtonType type);

    void infoClick();
    void actionClick(ButtonType type);
    void extraAdClick();
    void adBtnClick();
    void afterAction();
    void payGems(int price, const std::string& tag, void (ViewProductOperate::*onPaid)(Product&));
    void sell();
    void onSold(Product& item, int price);
    void recall();
    void restoreSold(const ProductRecycle& sold);
    void speedUpPaid(Product& item);
    void unCover(Product& item);
    void unlockBubble(Product& item);
    // Without `seconds` it ends the wait.
    void speedUpByAd(Product& item, std::optional<int> seconds, const std::string& tag);

    std::vector<ButtonInfo> FIELD(buttons);
    Ref<Node> FIELD(content);
    Ref<Node> FIELD(desc);
    Ref<Button> FIELD(infoBtn);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(levelDescTxt);
    Ref<Text> FIELD(sellPriceTxt);
    Ref<Text> FIELD(unCoverPriceTxt);
    Ref<Text> FIELD(unlockBubblePriceTxt);
    Ref<Node> FIELD(matContent);
    std::vector<Ref<Image>> FIELD(matImages);

    // The colour of countdowns and levels within the texts.
    std::string FIELD(accent);

    Ref<Product> product;
    std::optional<ProductRecycle> productBackup;
    int speedPrice = 0;
    // The seconds that one ad takes off the wait; nothing when it would end it.
    std::optional<int> adSpeedTime;
};
