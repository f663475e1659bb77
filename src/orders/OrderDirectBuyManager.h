#pragma once

#include "framework/singleton/MonoSingleton.h"

class OrderNeedProduct;
struct cfbt_orderDirectBuy;

// Offers, for a while, to sell the one product that an order lacks. There is at most one offer, and it is saved.
class OrderDirectBuyManager : public Velmo::Singleton::MonoSingleton<OrderDirectBuyManager> {
public:
    static constexpr const char* DirectBuyTag = "订单直购：";

    // Starts an offer for the product in that cell of a card, if the rules and luck allow.
    void TryHitProductDirectBuy(int productId, int orderID, const Ref<OrderNeedProduct>& hitItem,
                                const Ref<Node>& parent, int index);
    void DirectBuyFlagSetParent(const Ref<Node>& parent, const Ref<OrderNeedProduct>& item, int index);
    // Delivers the product, which has been paid for.
    void OnProductBuy(int productId);
    void ClearDirectBuyInfo();

    bool IsHitDirectBuy() const;
    bool isOfferedTo(int orderId) const;
    bool IsShowDirectFrame(int orderId, int productId, int index) const;
    bool IsShowDirectBuyBtn(int productId) const;
    // In seconds.
    int CurrentResidueTime() const;
    // Null, and logged, when the table is empty.
    static const cfbt_orderDirectBuy* DirectBuyConfig();

    void Init() override;
    void update() override;

private:
    static bool IsUnlock(const cfbt_orderDirectBuy& cfg);
    static bool IsHitBattleType(const cfbt_orderDirectBuy& cfg);
    static bool IsHitProductLineRange(const cfbt_orderDirectBuy& cfg, int productId);
    static bool TryHitShowRate(const cfbt_orderDirectBuy& cfg);
    void restartCountdown();

    // Both go with the card that they are on.
    Ref<Node> _directBuyFlagAnim;
    Ref<OrderNeedProduct> _hitItem;
    // The flagged cell's index, which tells equal products of one order apart.
    int sameProductIndexFlag = 0;
    int ResidueTime = 0;
    float Timer = 0;
};
