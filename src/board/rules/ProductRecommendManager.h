#pragma once

#include <vector>

#include "board/live/BattleManagerBase.h"

class Product;

// Points at a pair that would merge when the player has been idle, or at the bag when the board is stuck.
class ProductRecommendManager : public BattleManagerBase {
public:
    // Idle seconds before the first hint, and before each further one.
    static constexpr float RecommendTime = 3;
    static constexpr float haveRecommendTime = 4.8f;

    explicit ProductRecommendManager(Ref<GBattle> battle);

    // Ends the hint and starts waiting anew.
    void resetState();
    void recommend();
    const std::vector<Ref<Product>>& hinted() const { return recommendProducts; }

    // False from a search that found no pair until the next reset.
    bool canRecommend = true;

private:
    // The items of one id.
    struct Group {
        std::vector<Ref<Product>> open;
        std::vector<Ref<Product>> cobwebs;
    };

    void timeTick();
    void checkStuck();
    std::vector<Group> findGroups() const;
    void hintOneOf(std::vector<Ref<Product>>& candidates);

    std::vector<Ref<Product>> recommendProducts;
    float time = 0;
};
