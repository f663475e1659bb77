#pragma once

#include <optional>

#include "platform/core/Geometry.h"
#include "platform/scene/Component.h"

class GBattle;
struct cfbt_product;

// One wanted product on a card. Its children are "icon" and, if it likes, the marks "has1", "directBuy" and "submit".
class OrderNeedProduct : public Component {
public:
    void init(const GBattle& battle, const cfbt_product& product);
    // Marks it as lying on the board, offered for sale, and handed in.
    void refresh(bool has, bool hasDirectBuy, bool hasSubmit);
    void showDirectBuy(bool isShown);
    // Its world position, if it shows that product.
    std::optional<Vec2> getPos(int productId) const;
    void close();

    const cfbt_product* cfg = nullptr;

private:
    void showMark(std::string_view name, bool isShown);
};
