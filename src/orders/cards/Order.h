#pragma once

#include <vector>

#include "orders/cards/OrderBase.h"
#include "platform/core/OrderedMap.h"

class Button;
class OrderNeedProduct;

// The card of a customer who wants products, all at once or, with the bell, one by one.
class Order : public OrderBase {
public:
    bool refresh() override;
    // Takes every product that is still wanted from the board, or none.
    void submit();
    // Takes those that the board has.
    void submitByStep() override;
    void setSubmitByStep() override;
    void resetSubmitProductsCopy() override;
    bool submitProductHas(int productId) override;
    // In world units.
    Vec2 getStepEffPos() const;

    Ref<Button> FIELD(goBtn);

protected:
    void setInfo() override;
    void pay() override;
    bool hasPendingLine() const;
    void showServeButton(bool isShown);

private:
    void setProducts();
    void dropUnorderableProducts();
    // `hasStepTag` says whether anything that is still wanted lies on the board.
    bool getCanSubmit(bool& hasStepTag);
    // The cells whose products have not been handed in.
    std::vector<Ref<OrderNeedProduct>> pendingCells();
    void onProductsArrived();
    void bookStep(const std::vector<int>& productIds);
    void setSubmitProductProgress();
    void showProgress(int handedIn);
    void CheckShowDirectBuyFlag();

    Ref<Button> FIELD(stepBtn);
    Ref<OrderNeedProduct> FIELD(itemCell);
    Ref<Node> FIELD(itemContent);
    // Its parent shows only in step mode.
    Ref<Image> FIELD(stepTag);
    Ref<Text> FIELD(stepProTxt);

    // One for each product, in order.
    std::vector<Ref<OrderNeedProduct>> items;
    OrderedMap<int, int> submitProductsCopy;
    bool isSubmitSteping = false;
};
