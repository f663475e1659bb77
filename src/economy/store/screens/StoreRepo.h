#pragma once

#include "platform/scene/Component.h"

class Button;
class Image;
class StoreExchange;
class Text;
class Toggle;
struct cfbt_product;

// One sold generator that can be bought back.
class StoreRepoItem : public Component {
public:
    // `onBought` runs once the row has gone.
    void InitData(const cfbt_product& cfg, Callback<> onBought);

private:
    void handOver();

    // A tap on it opens the merge chain.
    Ref<Image> FIELD(_imageProductIcon);
    Ref<Text> FIELD(_textName);
    Ref<Text> FIELD(_textPrice);
    Ref<Button> FIELD(_buttonBuy);

    int productId = 0;
    int _price = 0;
    Callback<> bought;
};

// The store's page of sold generators, newest first.
class StoreRepo : public Component {
public:
    // The rows are built once for each opening of the store.
    void show();

private:
    void UpdateItems();
    void showWhetherEmpty();

    // The pattern of a row.
    Ref<StoreRepoItem> FIELD(_item);
    Ref<Node> FIELD(_itemParent);
    Ref<Node> FIELD(_noItemsTips);
    Ref<Node> FIELD(_describe);

    bool initFlag = false;
};

// The store's last tab, which switches between the exchange and the sold generators.
class StoreRepoAndExchange : public Component {
public:
    void start() override;
    void onEnable() override;

private:
    void showPage();
    void helpClick();

    Ref<StoreExchange> FIELD(_storeExchange);
    Ref<StoreRepo> FIELD(_storeRepo);
    Ref<Toggle> FIELD(_toggleExchange);
    Ref<Toggle> FIELD(_toggleRepo);
    Callback<> HANDLER(helpClick);

    bool hasStarted = false;
};
